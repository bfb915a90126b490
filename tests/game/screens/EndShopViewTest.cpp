/*
 * Exercises the end shop on the level 5 stage, then inside a complete headless run of that level.
 * Tests put owned weapons and diamonds into the shared PlayerData before opening the form, because
 * the cards expected depend on both. They act through taps and compare what the cards display, the
 * profile in memory and the profile saved. The advert test runs one body against a host that
 * succeeds and one that fails. The last test uses GameRunner and Bot in place of the fixture,
 * watches the forms from a frame hook and reads the run's JSON summary.
 */
#include "LevelEndFixture.h"

#include "game/config/Tables.h"
#include "game/core/events/Layers.h"
#include "game/core/ui/TipsFormLayer.h"
#include "game/level/ViewCamera.h"
#include "game/screens/endshop/EndShopItem.h"
#include "game/screens/endshop/EndShopTally.h"
#include "game/screens/endshop/EndShopView.h"
#include "tests/support/HeadlessRun.h"

#include "game/bot/Bot.h"
#include "game/core/app/GameRunner.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qb {
namespace {

using qb::ScriptedPreset;

// The shop's weapons, by their weapon id (config_id), in the shipped tables.
constexpr int kDesertEagle = 1;
constexpr int kAwm = 7;
constexpr int kScar = 5;
constexpr int kM249 = 9;

// Matches only rows with prop_id 3, so a row of another kind with the same config_id is passed
// over. The pointer belongs to the table, not the caller. It is null for a weapon the shop does
// not sell, and the level test uses that to pick out bought weapons.
const Struct_Shop* ShopRowOf(int weapon) {
  for (const auto& row : Struct_Shop::DatasList)
    if (row->prop_id == 3 && static_cast<int>(row->config_id) == weapon) return row.get();
  return nullptr;
}

std::vector<int> ShopWeapons() {
  std::vector<int> ids;
  for (const auto& row : Struct_Shop::DatasList)
    if (row->prop_id == 3) ids.push_back(static_cast<int>(row->config_id));
  return ids;
}

// The end shop as the soldier meets it at the shop van of level 5: pushed
// over everything, with the win screen waiting behind GameWin.
class EndShopViewTest : public test::LevelEndFixture {
 protected:
  // Registration has to come before Open, which pushes the form by name alone.
  void StartShop(ScriptedPreset preset = ScriptedPreset::Success) {
    Start(preset, 5);
    stage.main->RegisterForm(Forms::EndShopView, std::string("GUI_US/") + Forms::EndShopView);
  }

  static void Own(const std::vector<int>& weapons) {
    for (int id : weapons) PlayerData::Instance().SetWeaponData(id, WeaponData(1));
  }
  // Owns every shop weapon missing from `keep`: an empty list owns the whole shop, {kAwm} leaves
  // only weapon 7 for sale. It only adds, so weapons owned earlier stay owned unless the test
  // clears them first.
  static void OwnAllBut(const std::vector<int>& keep) {
    for (int id : ShopWeapons())
      if (std::find(keep.begin(), keep.end(), id) == keep.end()) Own({id});
  }
  // The profile holds counts as text, which is why balances are compared with strings such as "0".
  static void SetDiamonds(int n) { PlayerData::Instance().SetPropCount(PropType::Diamond, std::to_string(n)); }

  // Returns null when the pushed form is not an EndShopView, so callers assert the result before
  // touching `view`. Two frames run first, so that tests read a form that has been through updates
  // and not one just pushed.
  EndShopView* Open() {
    view = dynamic_cast<EndShopView*>(stage.main->PushForm(Forms::EndShopView, true, {}));
    engine.RunFrames(2);
    return view;
  }

  static std::string Item(int i) { return "Content/Item" + std::to_string(i); }
  // A missing object and an object without a Text both give an empty string, so a lost label fails
  // the comparison instead of dereferencing null.
  std::string TextAt(const std::string& path) const {
    eng::GameObject* object = test::OpenScreenObject(Forms::EndShopView, path);
    auto* text = object ? object->GetComponent<eng::Text>() : nullptr;
    return text ? text->text() : "";
  }
  // Shown means that the lookup finds the object; no separate check of its active state is made
  // here.
  bool ShownAt(const std::string& path) const { return test::OpenScreenObject(Forms::EndShopView, path) != nullptr; }
  // Text left on a hidden tip counts as no tip, so an old message cannot pass for a current one.
  std::string Tip() const {
    eng::Text* text = stage.tips->m_Text.get();
    return text && text->gameObject()->activeInHierarchy() ? text->text() : "";
  }
  // The shop's own tracking events (the advert's "video" events are the bridge's).
  std::vector<std::string> OtherEvents() const {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test: "other/27" is kept, "video/other" is not.
    for (const std::string& e : Tracked())
      if (e.rfind("other/", 0) == 0) out.push_back(e);
    return out;
  }
  // The card offering `weapon`, or -1.
  int CardOf(int weapon) const {
    // Diamond cards carry weaponId -1, so they never match a real weapon id.
    for (int i = 0; i < EndShopView::kItemCount; ++i)
      if (view->items[i]->weaponId == weapon) return i;
    return -1;
  }

  // Set by Open; null before the first opening or when the cast fails.
  EndShopView* view = nullptr;
};

TEST_F(EndShopViewTest, OffersWeaponsNotOwnedAndDiamondsAsTheCandidatesAndDiamondsAllow) {
  // What each card shows: a weapon id, or 0 for a diamond offer, or -2 for
  // "some other weapon not owned, none shown twice".
  constexpr int kDiamond = 0, kAnyOther = -2;
  struct Case {
    const char* name;
    std::vector<int> notOwned;  // empty: none owned
    // A flag of its own is needed because an empty `notOwned` already stands for owning nothing.
    bool ownEverything;
    int diamonds;
    // Same order as view->items, so index 1 is the middle card.
    int cards[3];
  };
  // The balances 59 and 60 lie on either side of the Desert Eagle's price. With 59 it is expected
  // at index 1 and a diamond offer fills index 2; with 60 it moves to index 2 and the other two
  // cards both sell weapons. With two weapons left the order is fixed by price, and any card
  // without a weapon falls back to diamonds.
  const Case cases[] = {
      {"every weapon owned", {}, true, 5000, {kDiamond, kDiamond, kDiamond}},
      {"cheapest out of reach goes in the middle", {}, false, 59, {kAnyOther, kDesertEagle, kDiamond}},
      {"cheapest within reach goes last", {}, false, 60, {kAnyOther, kAnyOther, kDesertEagle}},
      {"two left, cheapest first", {kM249, kScar}, false, 0, {kScar, kM249, kDiamond}},
      {"one left", {kAwm}, false, 0, {kAwm, kDiamond, kDiamond}},
  };
  StartShop();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one profile and OwnAllBut only adds, so the previous case's weapons must go
    // first. When neither condition below holds, nothing is owned and the whole shop is for sale.
    PlayerData::Instance().my_GameData.WeaponDatas.clear();
    if (c.ownEverything) OwnAllBut({});
    if (!c.notOwned.empty()) OwnAllBut(c.notOwned);
    SetDiamonds(c.diamonds);
    ASSERT_NE(Open(), nullptr);
    std::set<int> weaponsShown;
    for (int i = 0; i < 3; ++i) {
      const EndShopItem& item = *view->items[i];
      const std::string card = Item(i);
      if (c.cards[i] == kDiamond) {
        EXPECT_EQ(item.weaponId, -1) << card;
        EXPECT_TRUE(item.diamondNum == 50 || item.diamondNum == 100) << card << ": " << item.diamondNum;
        EXPECT_EQ(TextAt(card + "/Name"), "Diamond");
        EXPECT_EQ(TextAt(card + "/Diamonds/Count"), "x" + std::to_string(item.diamondNum));
        EXPECT_TRUE(ShownAt(card + "/Btn_AD")) << card;
        EXPECT_FALSE(ShownAt(card + "/Btn_Buy")) << card;
        // A model that is absent and one that is merely inactive both count as not showing.
        EXPECT_FALSE(item.weaponModel && item.weaponModel->activeInHierarchy()) << card << ": no model shows";
        continue;
      }
      ASSERT_GE(item.weaponId, 1) << card;
      EXPECT_FALSE(PlayerData::Instance().IsHaveWeapon(item.weaponId)) << card << " offers an owned weapon";
      // insert() gives false in `second` when the id is already in the set, so a weapon on two
      // cards fails at the later one.
      EXPECT_TRUE(weaponsShown.insert(item.weaponId).second) << card << " repeats weapon " << item.weaponId;
      if (c.cards[i] != kAnyOther) {
        EXPECT_EQ(item.weaponId, c.cards[i]) << card;
      }
      const Struct_Shop* row = ShopRowOf(item.weaponId);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(TextAt(card + "/Name"), row->name);
      EXPECT_EQ(TextAt(card + "/Btn_Buy/Price"), std::to_string(row->price));
      EXPECT_TRUE(ShownAt(card + "/Btn_Buy")) << card;
      EXPECT_FALSE(ShownAt(card + "/Btn_AD")) << card;
      EXPECT_FALSE(ShownAt(card + "/Diamonds")) << card;
      // One model on the stand, the offer's, on the layer the model camera draws.
      ASSERT_TRUE(item.modelPos);
      ASSERT_EQ(item.modelPos->childCount(), 1) << card << ": an earlier offer's model was left behind";
      ASSERT_TRUE(item.weaponModel && item.weaponModel->activeInHierarchy()) << card;
      // An instantiated copy carries its prefab's name plus "(Clone)", so the name proves which
      // row's model was made.
      EXPECT_EQ(item.weaponModel->name(), row->model_path + "(Clone)");
      EXPECT_EQ(item.weaponModel->layer(), GameLayer::Model);
    }
    // The next case pushes the same form again, so this one is closed and given a frame to go.
    view->Close();
    engine.RunFrame();
  }
}

TEST_F(EndShopViewTest, SellsAWeaponForItsDiamondsOnceAndEquipsAndSavesIt) {
  StartShop();
  const int price = static_cast<int>(ShopRowOf(kDesertEagle)->price);
  // Exactly the price: the cheapest shows on the last card.
  SetDiamonds(price);
  ASSERT_NE(Open(), nullptr);
  const int card = CardOf(kDesertEagle);
  ASSERT_EQ(card, 2);
  const std::string buy = Item(card) + "/Btn_Buy";

  ASSERT_TRUE(Tap(Forms::EndShopView, buy));
  // Price minus price leaves 0: a balance equal to the price is enough to buy.
  EXPECT_EQ(Diamonds(), "0");
  EXPECT_TRUE(PlayerData::Instance().IsHaveWeapon(kDesertEagle));
  EXPECT_EQ(PlayerData::Instance().my_GameData.NowWeaponId, kDesertEagle) << "a bought weapon is equipped";
  EXPECT_EQ(Tip(), "purchase succeeded");
  // The saved copy is checked too, since the profile in memory would look right even if the
  // purchase were never written.
  const GameData saved = Saved();
  EXPECT_EQ(saved.NowWeaponId, kDesertEagle) << "saved on disk";
  EXPECT_TRUE(saved.WeaponDatas.count(kDesertEagle));
  EXPECT_FALSE(view->items[card]->buyBtn->interactable);

  // Another tap on the spent card, with the diamonds to pay again: nothing.
  SetDiamonds(price);
  ASSERT_TRUE(test::TapObject(finger.script, *view->items[card]->buyBtn->gameObject()));
  // The tap is queued in the finger's script, so frames have to run before it can have any effect
  // on the balance.
  engine.RunFrames(4);
  EXPECT_EQ(Diamonds(), std::to_string(price)) << "paid twice";
  EXPECT_TRUE(stage.main->IsTopForm(Forms::EndShopView)) << "buying does not leave the shop";
}

TEST_F(EndShopViewTest, RefusesAWeaponWithoutTheDiamondsAndChangesNothing) {
  StartShop();
  const int price = static_cast<int>(ShopRowOf(kDesertEagle)->price);
  // One diamond short is the largest balance that must be refused, so a price check off by one
  // shows up here.
  SetDiamonds(price - 1);
  ASSERT_NE(Open(), nullptr);
  const int card = CardOf(kDesertEagle);
  ASSERT_EQ(card, 1) << "out of reach, the cheapest is in the middle";
  const int weaponBefore = PlayerData::Instance().my_GameData.NowWeaponId;

  ASSERT_TRUE(Tap(Forms::EndShopView, Item(card) + "/Btn_Buy"));
  EXPECT_EQ(Diamonds(), std::to_string(price - 1));
  EXPECT_FALSE(PlayerData::Instance().IsHaveWeapon(kDesertEagle));
  EXPECT_EQ(PlayerData::Instance().my_GameData.NowWeaponId, weaponBefore);
  EXPECT_EQ(Tip(), "Not have enough diamonds");
  EXPECT_TRUE(view->items[card]->buyBtn->interactable) << "still for sale";
}

// One advert scenario: `host` scripts the advert's result, `paid` says whether the pack must be
// credited, and `tracked` is the exact list of "other/" events in order.
struct AdvertCase {
  const char* name;
  ScriptedPreset host;
  bool paid;
  std::vector<std::string> tracked;
  // GoogleTest finds this friend by argument-dependent lookup and prints the name instead of the
  // struct's raw bytes.
  friend void PrintTo(const AdvertCase& c, std::ostream* os) { *os << c.name; }
};

class EndShopAdvert : public EndShopViewTest, public ::testing::WithParamInterface<AdvertCase> {};

TEST_P(EndShopAdvert, ADiamondPackIsPaidOnceAndOnlyForAnAdvertThatSucceeds) {
  const AdvertCase& c = GetParam();
  StartShop(c.host);
  // With no weapon left to sell every card offers diamonds, so card 0 is sure to have an advert
  // button.
  OwnAllBut({});
  SetDiamonds(10);
  // Puts the 10 diamonds on disk, so the failed case has a saved count to compare with.
  PlayerData::Instance().SaveData();
  ASSERT_NE(Open(), nullptr);
  const EndShopItem& item = *view->items[0];
  // The pack's size can differ between openings, so the expected total is taken from the card: 10
  // becomes 60 with a pack of 50 and 110 with one of 100, and stays 10 when the advert fails.
  const int pack = item.diamondNum;
  const std::string paid = std::to_string(c.paid ? 10 + pack : 10);
  // Drops the events from starting and opening, because the list below must match exactly.
  plugin->tracked.clear();

  ASSERT_TRUE(Tap(Forms::EndShopView, Item(0) + "/Btn_AD"));
  // Tip() sees only a visible tip, so this is read before the wait.
  if (c.paid) {
    EXPECT_EQ(Tip(), "purchase succeeded");
  }
  Seconds(2.5f);
  EXPECT_EQ(Diamonds(), paid);
  EXPECT_EQ(Saved().PropCountMap[PropType::Diamond][0], paid) << "saved on disk";
  EXPECT_EQ(OtherEvents(), c.tracked);
  EXPECT_EQ(item.adBtn->interactable, !c.paid) << "a pack is claimed once an opening";

  // Another tap on the card: a claimed pack asks for nothing more.
  ASSERT_TRUE(test::TapObject(finger.script, *item.adBtn->gameObject()));
  engine.RunFrames(4);
  Seconds(2.5f);
  // After a failure the button still works, so this tap may ask for an advert again; the balance
  // must be 10 even so.
  EXPECT_EQ(Diamonds(), std::to_string(c.paid ? 10 + pack : 10));
}

// The scenarios differ by one event: "other/29" comes only with the paid advert. The lambda turns
// the case name into the test's suffix, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndShopAdvert,
    ::testing::Values(AdvertCase{"Watched", ScriptedPreset::Success, true, {"other/27", "other/28", "other/29"}},
                      AdvertCase{"Failed", ScriptedPreset::Fail, false, {"other/27", "other/28"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndShopViewTest, LeavingEndsTheLevelAsAWinAndASecondTapWinsNothingMore) {
  StartShop();
  ASSERT_NE(Open(), nullptr);
  // The counts run on across the test, so the check uses the difference. The default of 0 covers a
  // notification that has not been posted yet.
  const int winsBefore = NotificationMgr::PostedCounts().value("GameWin", 0);
  test::TapButton(finger.script, Forms::EndShopView, "Btn_Back");
  // The second tap is set two frames ahead, and its position is worked out now, while the button
  // is still on screen.
  finger.script.Tap(finger.script.frame() + 2, *test::ScreenCentreOf(*view->backBtn->gameObject()));
  engine.RunFrames(6);
  EXPECT_EQ(NotificationMgr::PostedCounts().value("GameWin", 0) - winsBefore, 1);
  EXPECT_TRUE(stage.main->IsTopForm(Forms::WinView));
  EXPECT_FALSE(view->gameObject()->activeInHierarchy());
  EXPECT_EQ(LevelResult::Get().outcome, LevelResult::Outcome::Won);
}

// The whole shop level with the bot: the soldier reaches the van, the end
// shop opens over the overview camera at the van's shop spot, the bot buys
// a weapon when the diamonds shown pay for one, and leaving wins the level
// and moves on to the next.
TEST(EndShopLevel, TheShopLevelEndsThroughTheEndShopAsAWin) {
  struct Case {
    const char* name;
    int diamonds;
    bool buys;
  };
  for (const Case& c : {Case{"poor", 0, false}, Case{"rich", 100, true}}) {
    SCOPED_TRACE(c.name);
    ProgramOptions o = test::HeadlessRunOptions(60 * 90, 5, std::string("endshop-level-") + c.name);
    // The tally is a singleton that outlives a run; without the reset the first case's opening
    // could be counted in the second.
    EndShopTally::Get().Reset();
    // Declared outside the block below because the hook fills these during the run and the checks
    // read them after the runner is gone.
    bool given = false;
    bool shopSeen = false;
    bool cameraAtTheVan = false;
    bool winSeen = false;
    long long diamondsAtWin = -1;
    std::vector<int> weaponsAtWin;
    std::ostringstream botLines;
    nlohmann::json summary;
    {
      // Runner and bot live in this block so that both are destroyed before the data directory is
      // removed. The bot refers to the runner, so it is declared second and destroyed first.
      GameRunner runner(o);
      Bot bot(runner, Bot::Options{1, 1.0, o.seed}, botLines);
      // The bot steps first, so the checks see the forms as its step left them. The early return
      // for other screens must stay below the diamond and win steps, which happen while the shop
      // is not on top.
      runner.SetFrameHook([&](int frame) {
        bot.Step(frame);
        MainFormLayer* main = MainFormLayer::Instance();
        PlayerData& profile = PlayerData::Instance();
        // Done once, at the first sight of the loading form: the amount is in place before the
        // shop opens, and diamonds the bot spends are not given back.
        if (!given && main && main->IsFormActive(Forms::LoadingView)) {
          profile.SetPropCount(PropType::Diamond, std::to_string(c.diamonds));
          given = true;
        }
        // Taken on the first frame of the win screen, before moving on to the next level can
        // change the profile.
        if (main && main->IsTopForm(Forms::WinView) && !winSeen) {
          winSeen = true;
          diamondsAtWin = std::stoll(profile.GetPropCount(PropType::Diamond));
          for (const auto& [id, data] : profile.my_GameData.WeaponDatas) weaponsAtWin.push_back(id);
        }
        if (!main || !main->IsTopForm(Forms::EndShopView)) return;
        shopSeen = true;
        auto* camera = eng::FindObjectOfType<ViewCamera>();
        eng::Transform* spot = camera ? camera->shopCameraTrs.get() : nullptr;
        const bool onTheVan = spot && spot->parent() && spot->parent()->gameObject()->name().rfind("shangdian01", 0) == 0;
        // Rewritten on every frame with the shop on top, so the value left is from the last one;
        // earlier frames may still catch the camera elsewhere.
        cameraAtTheVan = onTheVan && glm::distance(camera->transform()->position(), spot->position()) < 1e-3f;
      });
      ASSERT_EQ(runner.Run(), 0);
      summary = nlohmann::json::parse(runner.SummaryLine());
    }
    std::filesystem::remove_all(o.dataDir);
    EXPECT_TRUE(shopSeen);
    EXPECT_TRUE(cameraAtTheVan) << "the overview camera watches from the van's shop spot";
    EXPECT_EQ(summary["result"]["level"], 5);
    EXPECT_EQ(summary["result"]["outcome"], "won") << botLines.str();
    EXPECT_EQ(summary["profile"]["NowLevel"], 6);
    EXPECT_EQ(summary["posted"]["ArrivedAtShopCar"], 1);
    EXPECT_EQ(summary["endShop"]["opened"], 1);
    ASSERT_TRUE(winSeen);
    std::vector<int> bought;
    // Weapons without a shop row, such as any the profile starts with, are left out.
    for (int id : weaponsAtWin)
      if (ShopRowOf(id)) bought.push_back(id);
    if (!c.buys) {
      EXPECT_TRUE(bought.empty());
      EXPECT_EQ(diamondsAtWin, c.diamonds);
      EXPECT_TRUE(summary["endShop"]["weaponsBought"].empty());
      continue;
    }
    ASSERT_EQ(bought.size(), 1u) << "one weapon a visit";
    // A weapon priced 60 would leave 40 of the 100 diamonds.
    EXPECT_EQ(diamondsAtWin, c.diamonds - static_cast<long long>(ShopRowOf(bought[0])->price));
    EXPECT_EQ(summary["profile"]["NowWeaponId"], bought[0]) << "the bought weapon is the one in hand";
    EXPECT_EQ(summary["endShop"]["weaponsBought"], nlohmann::json::array({bought[0]}));
    EXPECT_EQ(summary["endShop"]["diamondsSpent"], ShopRowOf(bought[0])->price);
  }
}

}  // namespace
}  // namespace qb
