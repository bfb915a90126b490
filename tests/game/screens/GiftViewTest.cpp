/*
 * Plays the gift screen that follows a level won with a treasure, and pins who pays what and when.
 * Most tests push the win screen with a treasure counted, let it hand over to nine balloons, pop
 * some free or for an advert, and compare profile, saved data, captions and tracked events. The
 * later parts scan the shipped maps for chests, draw pictures on request and let the bot play
 * through the handover. Prize rows, the random generator, the tally and the weapon flag are shared
 * state, so tests set or reset them before relying on them.
 */
#include "LevelEndFixture.h"

#include "game/config/Tables.h"
#include "game/core/events/Layers.h"
#include "game/screens/gift/GiftBallGroup.h"
#include "game/screens/gift/GiftBallItem.h"
#include "game/screens/gift/GiftTally.h"
#include "game/screens/gift/GiftView.h"
#include "game/screens/level/WinView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>

namespace qb {
namespace {

using qb::ScriptedPreset;

// A level won with a treasure shot: the win screen is pushed the way GameWin
// pushes it and hands over to the gift screen. Level 1's balloon row (row 0
// of the shipped tables) can be replaced by a test's own prizes.
class GiftViewTest : public test::LevelEndFixture {
 protected:
  // The treasure must be counted before the win screen is pushed, since that count is what makes
  // it hand over to the gift screen. If no handover happens, view stays null.
  void StartWithTreasure(ScriptedPreset preset) {
    Start(preset);
    status->reward_Treasure = 1;
    stage.main->PushForm(Forms::WinView, true, {});
    engine.RunFrame();
    view = dynamic_cast<GiftView*>(stage.main->GetForm(Forms::GiftView));
  }
  // Each text is a comma-separated list and an empty one offers nothing of its kind. The row is
  // changed through the table's own pointer, not in a copy, so the balloons draw from the new
  // prizes.
  static void SetPrizes(const char* gold, const char* diamond, const char* weapon) {
    const Struct_Level* level = Struct_Level::Row(0);
    Struct_BalloonGift& row = *Struct_BalloonGift::DatasList.at(level->gift_id);
    row.gift_gold = gold;
    row.gift_diamond = diamond;
    row.gift_weapon = weapon;
  }
  static std::string Balloon(int k) { return "Balloons/GiftBall" + std::to_string(k); }
  // Balloons are numbered from 1. A number with no balloon gives null, which is how the tests
  // check that there is no tenth.
  GiftBallItem* Item(int k) const {
    eng::GameObject* object = test::OpenScreenObject(Forms::GiftView, Balloon(k));
    return object ? object->GetComponent<GiftBallItem>() : nullptr;
  }
  // Taps the balloon and lets its pop play out.
  bool PopFree(int k) {
    if (!Tap(Forms::GiftView, Balloon(k) + "/Ball")) return false;
    // A balloon is marked as selected at the tap but pays only when its pop ends, so callers may
    // read the profile only after this wait.
    Seconds(0.6f);
    return true;
  }
  // True means only that the button took the tap. With a failing advert it still returns true
  // although nothing pops, so callers must check the balloon itself.
  bool PopWithAdvert(int k) {
    if (!Tap(Forms::GiftView, Balloon(k) + "/Btn_ADGet")) return false;
    Seconds(0.6f);
    return true;
  }
  static int Count(PropType type) { return std::stoi(PlayerData::Instance().GetPropCount(type)); }
  // A missing display or label gives an empty text, so a comparison with a real caption fails
  // instead of crashing.
  static std::string Caption(const eng::Ref<eng::GameObject>& display) {
    auto* label = display ? display->GetComponentInChildren<eng::Text>(true) : nullptr;
    return label ? label->text() : "";
  }
  // The screen's own tracking events, without the bridge's advert reports.
  std::vector<std::string> Others() const {
    std::vector<std::string> out;
    for (const std::string& e : Tracked())
      if (e.rfind("other/", 0) == 0) out.push_back(e);
    return out;
  }
  // Counts whole-name matches, so a screen that opened twice shows up as 2.
  int Sent(const std::string& event) const {
    const std::vector<std::string> tracked = Tracked();
    return static_cast<int>(std::count(tracked.begin(), tracked.end(), event));
  }

  GiftView* view = nullptr;
};

TEST_F(GiftViewTest, ATreasureOpensNineBalloonsInTheThreeLooksInsteadOfTheWinScreen) {
  StartWithTreasure(ScriptedPreset::Success);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(stage.main->IsTopForm(Forms::GiftView));
  EXPECT_EQ(stage.main->GetForm(Forms::WinView), nullptr) << "opened with every other screen closed";
  EXPECT_EQ(Sent("other/40"), 1);
  EXPECT_FALSE(GameMgr::Instance()->getGun);
  // The looks repeat every three balloons: balloon 5 is index 4 and gets look 02.
  const char* looks[] = {"01", "02", "03", "01", "02", "03", "01", "02", "03"};
  for (int k = 1; k <= GiftBallGroup::kBalloons; ++k) {
    SCOPED_TRACE(k);
    GiftBallItem* item = Item(k);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->balloonName, std::string("eff_qiqiu_") + looks[k - 1]);
    EXPECT_EQ(item->balloonBoomName, std::string("eff_qiqiu_posui_") + looks[k - 1]);
    EXPECT_TRUE(Shown(item->btn_GiftBall->gameObject()));
    EXPECT_FALSE(Shown(item->btn_ADGet->gameObject()));
  }
  EXPECT_EQ(Item(GiftBallGroup::kBalloons + 1), nullptr);
  EXPECT_FALSE(Shown(test::OpenScreenObject(Forms::GiftView, "Balloons/GiftBallItem"))) << "the template hides";
}

// Each case fills just one of the three prize lists, so the draw has a single possible result and
// the test needs no fixed seed.
struct PrizeCase {
  const char* name;
  const char* gold;
  const char* diamond;
  const char* weapon;
  int goldPaid;
  int diamondsPaid;
  int weaponPaid;  // the weapon paid and equipped, or -1
  const char* shown;
  friend void PrintTo(const PrizeCase& c, std::ostream* os) { *os << c.name; }
};

class GiftViewPrize : public GiftViewTest, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(GiftViewPrize, TheFreeBalloonPaysItsPrizeOnceSavesItAndTheOthersThenAskForAnAdvert) {
  const PrizeCase& c = GetParam();
  SetPrizes(c.gold, c.diamond, c.weapon);
  StartWithTreasure(ScriptedPreset::Success);
  const int gold = Count(PropType::Gold), diamonds = Count(PropType::Diamond);
  ASSERT_TRUE(PopFree(5));

  GiftBallItem* popped = Item(5);
  EXPECT_TRUE(popped->selected);
  EXPECT_FALSE(Shown(popped->btn_GiftBall->gameObject()));
  EXPECT_EQ(Count(PropType::Gold) - gold, c.goldPaid);
  EXPECT_EQ(Count(PropType::Diamond) - diamonds, c.diamondsPaid);
  const GameData saved = Saved();
  // The prize is saved while the level stays at 1: moving on to the next level is left to the win
  // screen.
  EXPECT_EQ(saved.NowLevel, 1);
  // A weapon is checked by ownership, equipment and its model. Gold and diamonds are checked by
  // the count and the caption of the one display that should be visible.
  if (c.weaponPaid >= 0) {
    EXPECT_TRUE(PlayerData::Instance().IsHaveWeapon(c.weaponPaid));
    EXPECT_EQ(saved.NowWeaponId, c.weaponPaid) << "equipped and saved";
    EXPECT_TRUE(GameMgr::Instance()->getGun);
    EXPECT_EQ(Caption(popped->gift_Weapon), c.shown);
    ASSERT_TRUE(popped->weaponModel);
    // The model has to hang under the balloon's weapon display and be on the model layer.
    EXPECT_EQ(popped->weaponModel->transform()->parent(), popped->gift_Weapon->transform());
    EXPECT_EQ(popped->weaponModel->layer(), GameLayer::Model);
  } else {
    const auto& display = c.goldPaid > 0 ? popped->gift_Gold : popped->gift_Diamond;
    EXPECT_TRUE(Shown(display.get()));
    EXPECT_EQ(Caption(display), c.shown);
    EXPECT_FALSE(Shown(popped->gift_Weapon.get()));
  }

  EXPECT_EQ(Sent("other/41"), 1);
  // The first and last balloons stand for all those not popped.
  for (int k : {1, 9}) {
    SCOPED_TRACE(k);
    GiftBallItem* other = Item(k);
    EXPECT_FALSE(other->selected);
    EXPECT_TRUE(Shown(other->btn_ADGet->gameObject()));
    EXPECT_TRUE(other->btn_ADGet->interactable);
    EXPECT_FALSE(other->btn_GiftBall->interactable) << "from now on a balloon is bought";
  }
  EXPECT_FALSE(Tap(Forms::GiftView, Balloon(1) + "/Ball"));
  // Long enough for a late second payment to arrive before the counts are compared again.
  Seconds(1);
  EXPECT_EQ(Count(PropType::Gold) - gold, c.goldPaid) << "paid once";
  EXPECT_EQ(Count(PropType::Diamond) - diamonds, c.diamondsPaid);
}

// The thousands case pays the full 1500 while its caption reads 1.5K, so the short form must not
// leak into the amount. The weapon case gives an id and expects that weapon's name as the caption.
INSTANTIATE_TEST_SUITE_P(
    Cases, GiftViewPrize,
    ::testing::Values(PrizeCase{"Gold", "150", "", "", 150, 0, -1, "150"},
                      PrizeCase{"GoldInThousands", "1500", "", "", 1500, 0, -1, "1.5K"},
                      PrizeCase{"Diamonds", "", "7", "", 0, 7, -1, "7"},
                      PrizeCase{"Weapon", "", "", "2", 0, 0, 2, "MP5"}),
    [](const auto& info) { return std::string(info.param.name); });

// With only a weapon in the row, the second balloon must draw a weapon too. Since one was already
// given on this screen, it turns into 20 diamonds.
TEST_F(GiftViewTest, ASecondWeaponInOneScreenPaysTwentyDiamondsAfterItsAdvert) {
  SetPrizes("", "", "2");
  StartWithTreasure(ScriptedPreset::Success);
  const int diamonds = Count(PropType::Diamond);
  ASSERT_TRUE(PopFree(1));
  ASSERT_TRUE(PlayerData::Instance().IsHaveWeapon(2));
  // Drops the events of opening and of the free pop, so the comparison below sees only the
  // advert's own sequence.
  plugin->tracked.clear();

  ASSERT_TRUE(PopWithAdvert(2));
  GiftBallItem* second = Item(2);
  EXPECT_TRUE(second->selected);
  EXPECT_EQ(Caption(second->gift_Diamond), "20");
  EXPECT_FALSE(Shown(second->gift_Weapon.get()));
  // The caption is compared with a literal and the payment with the constant, so changing the
  // constant means changing this test as well.
  EXPECT_EQ(Count(PropType::Diamond) - diamonds, GiftBallItem::kSecondWeaponDiamonds);
  EXPECT_EQ(Others(), (std::vector<std::string>{"other/42", "other/43", "other/44"}));
  EXPECT_FALSE(Shown(second->btn_ADGet->gameObject()));
  EXPECT_TRUE(Item(3)->btn_ADGet->interactable) << "unlocked again after the pop";
}

// The free balloon needs no advert and pops even with the failing preset. Gold is read after it,
// so its 100 does not count against the failed one.
TEST_F(GiftViewTest, AFailedAdvertPopsNothingAndPaysNothing) {
  SetPrizes("100", "", "");
  StartWithTreasure(ScriptedPreset::Fail);
  ASSERT_TRUE(PopFree(1));
  const int gold = Count(PropType::Gold);
  plugin->tracked.clear();

  ASSERT_TRUE(PopWithAdvert(4));
  GiftBallItem* item = Item(4);
  EXPECT_FALSE(item->selected);
  // A balloon still waiting after the failure could not be offered again, so the pending state
  // must be cleared.
  EXPECT_FALSE(item->AdvertPending());
  EXPECT_EQ(Count(PropType::Gold), gold);
  // Event 44 is missing because it belongs to an advert that succeeded.
  EXPECT_EQ(Others(), (std::vector<std::string>{"other/42", "other/43"}));
  EXPECT_TRUE(Shown(item->btn_ADGet->gameObject()));
  EXPECT_TRUE(item->btn_ADGet->interactable) << "the buttons stay as they were";
  EXPECT_FALSE(item->btn_GiftBall->interactable);
}

TEST_F(GiftViewTest, TheNextButtonClearsTheTreasureAndTheWinScreenOpensAgainAndPays) {
  StartWithTreasure(ScriptedPreset::Success);
  ASSERT_TRUE(PopFree(3));
  eng::GameObject* next = view->btn_next.get();
  EXPECT_FALSE(Shown(next)) << "held back at first";
  Seconds(GiftView::kNextDelay + 0.1f);
  ASSERT_TRUE(Shown(next));
  // Read after the balloon has paid, so the 200 checked at the end is the level's pay alone.
  const int gold = Count(PropType::Gold);

  ASSERT_TRUE(Tap(Forms::GiftView, "Btn_Next"));
  // Clearing the count is what breaks the loop: with a treasure still counted, the win screen
  // would hand over to the gift screen again.
  EXPECT_EQ(status->reward_Treasure, 0);
  ASSERT_TRUE(stage.main->IsTopForm(Forms::WinView));
  EXPECT_TRUE(view->IsClose());
  auto* win = dynamic_cast<WinView*>(stage.main->GetForm(Forms::WinView));
  EXPECT_EQ(win->getGoldText->text(), "+200") << "the win screen shows the level's pay";
  EXPECT_EQ(Sent("other/40"), 1) << "the gift screen did not open a second time";
  // The win screen holds back its own button too, so a tap before this delay would find nothing to
  // press.
  Seconds(WinView::kButtonDelay + 0.1f);
  ASSERT_TRUE(Tap(Forms::WinView, "Btn_Back"));
  Seconds(2.5f);
  EXPECT_EQ(Count(PropType::Gold) - gold, 200);
  EXPECT_EQ(PlayerData::Instance().my_GameData.NowLevel, 2);
}

TEST_F(GiftViewTest, LeavingWhileABalloonPopsStillPaysItsPrizeOnce) {
  SetPrizes("150", "", "");
  StartWithTreasure(ScriptedPreset::Success);
  // Waits for the next button first. Otherwise it would still be hidden while the balloon pops,
  // and the screen could not be left in the middle.
  Seconds(GiftView::kNextDelay + 0.1f);
  const int gold = Count(PropType::Gold);
  // Tapped directly because PopFree would wait until the pop is over and the prize paid.
  ASSERT_TRUE(Tap(Forms::GiftView, Balloon(2) + "/Ball"));
  ASSERT_TRUE(Item(2)->selected);
  EXPECT_EQ(Count(PropType::Gold), gold) << "still popping";
  ASSERT_TRUE(Tap(Forms::GiftView, "Btn_Next"));
  ASSERT_TRUE(stage.main->IsTopForm(Forms::WinView));
  // Leaving pays at once instead of dropping the prize. The second that follows covers the rest of
  // the pop, which must not pay again.
  EXPECT_EQ(Count(PropType::Gold) - gold, 150);
  Seconds(1);
  EXPECT_EQ(Count(PropType::Gold) - gold, 150) << "once";
  EXPECT_EQ(std::stoi(Saved().PropCountMap.at(PropType::Gold).at(0)) - gold, 150) << "saved";
}

TEST_F(GiftViewTest, ReopeningMakesAFreshFieldAndAllowsOneWeaponAgain) {
  SetPrizes("", "", "2");
  StartWithTreasure(ScriptedPreset::Success);
  ASSERT_TRUE(PopFree(1));
  // Makes sure the flag is set before closing, so that finding it cleared after reopening proves
  // the new screen reset it.
  ASSERT_TRUE(GameMgr::Instance()->getGun);
  // This reference turns false once its object is destroyed, which shows that the balloons were
  // rebuilt and not merely reset.
  eng::Ref<GiftBallItem> old(Item(1));

  view->Close();
  stage.main->PushForm(Forms::GiftView, true, {});
  engine.RunFrames(2);
  EXPECT_FALSE(old) << "the last field's balloons are gone";
  EXPECT_FALSE(GameMgr::Instance()->getGun);
  for (int k = 1; k <= GiftBallGroup::kBalloons; ++k) {
    SCOPED_TRACE(k);
    ASSERT_NE(Item(k), nullptr);
    EXPECT_FALSE(Item(k)->selected);
    EXPECT_TRUE(Item(k)->btn_GiftBall->interactable);
  }
  EXPECT_TRUE(PopFree(9)) << "the first balloon is free again";
  EXPECT_TRUE(Item(9)->selected);
}

// The draw itself, on many balloons: a row of two gold amounts, one diamond
// amount and one weapon pays each of the four with a quarter's chance.
TEST_F(GiftViewTest, EachEntryOfTheRowIsDrawnWithTheSameChance) {
  // Four entries in three kinds tell the two ways of drawing apart. Choosing a kind first would
  // give each gold amount 1/6 and the diamonds 1/3, both far outside the tolerance around 1/4.
  SetPrizes("100,300", "9", "2");
  StartWithTreasure(ScriptedPreset::Success);
  GiftBallItem* item = Item(1);
  // Seeded after the screen is open, so that random numbers used during the start do not shift the
  // sequence and each run draws the same prizes.
  eng::Random::InitState(7);
  constexpr int kDraws = 4000;
  std::map<std::string, int> drawn;
  for (int i = 0; i < kDraws; ++i) {
    // Without this reset, every weapon after the first would become 20 diamonds and add a fifth
    // kind of result.
    GameMgr::Instance()->getGun = false;
    const int gold = Count(PropType::Gold), diamonds = Count(PropType::Diamond);
    // Cleared so that finding weapon 2 equipped afterwards can only come from this draw.
    PlayerData::Instance().my_GameData.NowWeaponId = 0;
    // Called directly, without a pop, so one balloon can draw thousands of times.
    item->GetGift();
    const int goldPaid = Count(PropType::Gold) - gold;
    if (goldPaid) drawn["gold " + std::to_string(goldPaid)]++;
    if (Count(PropType::Diamond) != diamonds) drawn["diamond " + std::to_string(Count(PropType::Diamond) - diamonds)]++;
    if (PlayerData::Instance().my_GameData.NowWeaponId == 2) drawn["weapon 2"]++;
  }
  // Checked before the loop below, because indexing the map with a missing name would add it.
  ASSERT_EQ(drawn.size(), 4u);
  for (const char* entry : {"gold 100", "gold 300", "diamond 9", "weapon 2"}) {
    SCOPED_TRACE(entry);
    // For 4000 draws at a quarter the standard deviation is about 0.007, so 0.03 leaves more than
    // four of them as room.
    EXPECT_NEAR(drawn[entry] / static_cast<double>(kDraws), 0.25, 0.03);
  }
}

}  // namespace
}  // namespace qb

#include "game/config/CsvCells.h"

#include <fstream>
#include <set>

namespace qb {
namespace {

// Whether the map piece's template holds a treasure chest's spawn point.
bool HoldsTreasure(const nlohmann::json& node) {
  // The key is tested first because reading a missing key from a constant JSON object is
  // undefined.
  if (const auto* parts = node.contains("components") ? &node["components"] : nullptr)
    for (const nlohmann::json& part : *parts)
      if (part.value("component", "") == "SpawnPoint" && part.value("prizesTargetType", -1) == 2) return true;
  // Goes down through the children and stops at the first chest found, however deep it sits.
  if (node.contains("children"))
    for (const nlohmann::json& child : node["children"])
      if (HoldsTreasure(child)) return true;
  return false;
}

// The shipped levels that can open the gift screen: those whose pieces
// carry a chest (docs/treasure-pieces.md lists them).
std::set<int> TreasureLevels() {
  // A set, because a level with chests in several of its pieces must count once. Rows start at 0
  // and levels at 1, so row 5 is level 6.
  std::set<int> levels;
  for (std::size_t i = 0; i < Struct_Level::Count(); ++i)
    for (const std::string& piece : SplitList(Struct_Level::Row(i)->compose, ',')) {
      std::ifstream file(std::string(QB_SOURCE_DIR) + "/assets/Prefabs/Maps/" + piece + ".json");
      // A piece whose file cannot be opened is passed over, while a file with broken JSON throws
      // and fails the test.
      if (file && HoldsTreasure(nlohmann::json::parse(file))) levels.insert(static_cast<int>(i) + 1);
    }
  return levels;
}

class TreasureMaps : public test::GameFixture {};

TEST_F(TreasureMaps, TheFirstLevelsHaveNoChestAndTheAutoplayLevelsSixToNineHaveOne) {
  const std::set<int> levels = TreasureLevels();
  for (int level = 1; level <= 5; ++level) EXPECT_FALSE(levels.contains(level)) << level;
  for (int level = 6; level <= 9; ++level) EXPECT_TRUE(levels.contains(level)) << level;
  for (int level : {10, 20, 30, 40, 50}) EXPECT_FALSE(levels.contains(level)) << level;
  // Pins the total as well, so a chest added to or taken from a level not named above is noticed
  // too.
  EXPECT_EQ(levels.size(), 41u);
}

}  // namespace
}  // namespace qb

#include "game/core/app/GameRunner.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "tests/support/HeadlessRun.h"

#include <cstdlib>
#include <filesystem>

namespace qb {
namespace {

// Pictures of the gift screens at 1280x720 for a person to look at: a run of
// level 1 won with a treasure counted (the gift screen, fresh or with two
// balloons popped: the free one a weapon, one more for an advert), and the
// home screen with its coin gift open. Only with QB_PICTURES set to the
// folder they go in.
struct GiftPicture {
  const char* file;
  bool gift;    // the gift screen, else the coin gift over home
  bool popped;  // two balloons popped
  const char* lang = "US";
};

class GiftScreenPicture : public ::testing::TestWithParam<GiftPicture> {};

TEST_P(GiftScreenPicture, DrawsTheScreen) {
  const char* folder = std::getenv("QB_PICTURES");
  // Skips before any game is started, so an ordinary test run draws nothing.
  if (!folder) GTEST_SKIP() << "set QB_PICTURES to a folder to draw the gift screens";
  // The last argument 0 keeps a video driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const GiftPicture& p = GetParam();
  // The frame at which the scene is set up. Gift pictures run 360 frames beyond it, to frame 510,
  // and the coin gift 120, to frame 270.
  constexpr int kAt = 150;
  ProgramOptions o = test::HeadlessRunOptions(kAt + 60 * 6, p.gift ? 1 : 0, std::string("pictures-") + p.file);
  o.windowWidth = 1280;
  o.windowHeight = 720;
  o.screenshot = std::string(folder) + "/" + p.file;
  o.lang = p.lang;
  if (!p.gift) o.frames = kAt + 60 * 2;
  // The tally belongs to the process, so balloons popped by earlier tests would otherwise appear
  // in this run's summary.
  GiftTally::Get().Reset();
  GameRunner runner(o);
  auto tap = [&](const std::string& form, const std::string& path) {
    return test::TapButton(*runner.scriptedInput(), form, path);
  };
  runner.SetFrameHook([&](int frame) {
    if (!p.gift) {
      if (frame == kAt) tap(Forms::HomeView, "CoinGift");
      return;
    }
    if (frame == kAt) {
      GameMgr* game = GameMgr::Instance();
      // Set before the win is posted below, for the same reason as in StartWithTreasure.
      if (game->player && game->player->my_StatusInfo) game->player->my_StatusInfo->reward_Treasure = 1;
      Struct_BalloonGift& row = *Struct_BalloonGift::DatasList.at(Struct_Level::Row(0)->gift_id);
      // For the popped pictures only weapon 11 is left in the row. The free balloon then shows the
      // weapon and the advert one the diamonds that replace a second weapon.
      row.gift_gold = p.popped ? "" : row.gift_gold;
      row.gift_diamond = p.popped ? "" : row.gift_diamond;
      row.gift_weapon = p.popped ? "11" : row.gift_weapon;
      NotificationMgr::Instance().PostNotification(Notifications::GameWin);
    }
    // The taps are 60 frames apart, so the free balloon has popped and the others have switched to
    // their advert buttons before the second tap.
    if (p.popped && frame == kAt + 60) tap(Forms::GiftView, "Balloons/GiftBall2/Ball");
    if (p.popped && frame == kAt + 120) tap(Forms::GiftView, "Balloons/GiftBall6/Btn_ADGet");
  });
  ASSERT_EQ(runner.Run(), 0);
  const nlohmann::json summary = nlohmann::json::parse(runner.SummaryLine());
  std::filesystem::remove_all(o.dataDir);
  EXPECT_EQ(summary["forms"]["main"].back(), p.gift ? Forms::GiftView : Forms::GetCoinView);
  if (p.popped) EXPECT_EQ(summary["gift"]["balloons"], 2);
  EXPECT_TRUE(std::filesystem::exists(o.screenshot));
}

INSTANTIATE_TEST_SUITE_P(Shots, GiftScreenPicture,
                         ::testing::Values(GiftPicture{"gift.png", true, false},
                                           GiftPicture{"gift-popped.png", true, true},
                                           GiftPicture{"gift-cn2.png", true, true, "CN2"},
                                           GiftPicture{"coin-gift.png", false, false},
                                           GiftPicture{"coin-gift-cn2.png", false, false, "CN2"}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // extension and the hyphens are dropped: gift-cn2.png becomes giftcn2.
                           std::string name;
                           for (const char* c = info.param.file; *c && *c != '.'; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
}  // namespace qb

#include "game/bot/Bot.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"
#include "engine/core/Log.h"

#include <sstream>

namespace qb {
namespace {

// The bot's way through the gift screen: level 1 played from home with a
// treasure counted as if shot, so the win hands over to the balloons.
TEST(GiftViewBot, TheBotPopsTheFreeBalloonThenCarriesOnToTheWinScreen) {
  // An upper limit of 28,800 frames, eight minutes of play at 60 frames a second.
  ProgramOptions o = test::HeadlessRunOptions(60 * 60 * 8, 0, "gift-bot");
  GiftTally::Get().Reset();
  eng::LogCapture log;
  std::ostringstream out;
  // Declared outside the block so that it outlives the runner, which is gone before the data
  // folder is removed.
  nlohmann::json summary;
  {
    GameRunner runner(o);
    Bot bot(runner, Bot::Options{1, 1.0, o.seed}, out);
    runner.SetFrameHook([&](int frame) {
      bot.Step(frame);
      // The hook runs from the first frames on, before a game or player need exist, so each step
      // down to the status is checked.
      GameMgr* game = GameMgr::HasInstance() ? GameMgr::Instance() : nullptr;
      PlayerStatusInfo* status = game && game->player ? game->player->my_StatusInfo.get() : nullptr;
      // The count is set again on every frame of play until the gift screen has opened once. After
      // that it must stay cleared, or the win screen would hand over again.
      if (status && MainFormLayer::Instance() && MainFormLayer::Instance()->IsTopForm(Forms::GameView) &&
          GiftTally::Get().screens == 0)
        status->reward_Treasure = 1;
    });
    ASSERT_EQ(runner.Run(), 0);
    summary = nlohmann::json::parse(runner.SummaryLine());
  }
  std::filesystem::remove_all(o.dataDir);
  EXPECT_EQ(summary["gift"]["screens"], 1);
  EXPECT_EQ(summary["gift"]["balloons"], 1) << "only the free one";
  EXPECT_EQ(summary["bot"]["wins"], 1);
  EXPECT_TRUE(summary["bot"]["stoppedOn"].is_null()) << summary["bot"]["stoppedOn"];
  EXPECT_EQ(summary["profile"]["NowLevel"], 2) << "the win screen paid and moved on";
  // The one error let through is the missing tracking address.
  for (const eng::LogLine& line : log.Lines())
    if (line.level == eng::LogLevel::Error) EXPECT_NE(line.text.find("No Track Url"), std::string::npos) << line.text;
}

}  // namespace
}  // namespace qb
