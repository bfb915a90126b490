#include "LevelEndFixture.h"

#include "game/config/Tables.h"
#include "game/kits/ConverTool.h"
#include "game/screens/armoury/WeaponUnlock.h"
#include "game/screens/armoury/WeaponUnlockView.h"
#include "game/screens/level/WinView.h"

#include "engine/core/GameObject.h"
#include "game/core/events/Layers.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qb {
namespace {

constexpr const char* kOffer = Forms::WeaponUnlockView;

// The weapon-unlock offer over the win screen of level 4 (whose row names
// the MP5), with the scripted host answering its advert.
class WeaponUnlockViewTest : public test::LevelEndFixture {
 protected:
  WeaponUnlockView* Offer(ScriptedPreset host, bool ownTheWeapon) {
    Start(host, 4);
    if (ownTheWeapon) PlayerData::Instance().AddPropCount(PropType::Weapon, "1", 2);
    PlayerData::Instance().my_GameData.NowWeaponId = 0;
    // The offer is opened here, not by the win screen's bar.
    const_cast<Struct_Level*>(Struct_Level::Row(3))->progress = 50;
    stage.main->PushForm(Forms::WinView, true, {});
    engine.RunFrame();
    plugin->tracked.clear();
    auto* view = dynamic_cast<WeaponUnlockView*>(stage.main->PushForm(kOffer, false, {}));
    engine.RunFrames(2);
    eng::Canvas::ForceUpdateCanvases();
    return view;
  }
  std::vector<std::string> TrackedOther() const {
    std::vector<std::string> out;
    for (const std::string& e : Tracked())
      if (e.rfind("other/", 0) == 0) out.push_back(e);
    return out;
  }
  static std::string TextAt(const std::string& path) {
    eng::GameObject* object = test::OpenScreenObject(kOffer, path);
    auto* label = object ? object->GetComponent<eng::Text>() : nullptr;
    return label ? label->text() : "(hidden)";
  }
  static int ShopPrice(const std::string& name) {
    for (const auto& row : Struct_Shop::DatasList)
      if (row->name == name) return static_cast<int>(row->price);
    return -1;
  }
};

TEST_F(WeaponUnlockViewTest, OpeningShowsTheLevelsWeaponTurningWithItsShopPrice) {
  WeaponUnlockView* view = Offer(ScriptedPreset::Success, false);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(stage.main->IsFormActive(Forms::WinView)) << "over the win screen";
  EXPECT_EQ(TrackedOther(), (std::vector<std::string>{"other/16", "other/19"}));
  EXPECT_EQ(WeaponUnlockView::weaponID, 2);
  EXPECT_EQ(TextAt("Panel/WeaponName"), "MP5");
  EXPECT_EQ(TextAt("Panel/Worth/Price"), ConverTool::ToK(std::to_string(ShopPrice("MP5"))));
  EXPECT_TRUE(WeaponUnlockView::isWeapon);
  EXPECT_EQ(test::OpenScreenObject(kOffer, "Panel/Worth/Gold"), nullptr);
  ASSERT_NE(view->weaponModel.get(), nullptr);
  EXPECT_EQ(view->weaponModel->layer(), GameLayer::Model) << "drawn by the offer's model camera";
  const float before = view->weaponPos->localEulerAngles().y;
  engine.RunFrames(10);
  EXPECT_NE(view->weaponPos->localEulerAngles().y, before) << "the turntable turns";

  ASSERT_TRUE(Tap(kOffer, "Btn_Next"));
  EXPECT_TRUE(stage.main->IsTopForm(Forms::WinView)) << "declined, the win screen carries on";
  EXPECT_EQ(view->weaponModel.get(), nullptr) << "closing takes the model away";
  EXPECT_FALSE(PlayerData::Instance().IsHaveProp(PropType::Weapon, 2));
}

struct TakeCase {
  const char* name;
  bool owned;
  int shopPrice;  // the MP5's shop price for this case
  int diamonds;   // diamonds paid
};

class WeaponUnlockTaken : public WeaponUnlockViewTest, public testing::WithParamInterface<TakeCase> {};

// Taken for an advert: the weapon, equipped, or for a player who has it
// half its shop price in diamonds (an odd price rounds down); then the next
// level begins at once.
TEST_P(WeaponUnlockTaken, TheAdvertGivesTheWeaponOrHalfItsPriceAndStartsTheNextLevel) {
  const TakeCase& c = GetParam();
  for (const auto& row : Struct_Shop::DatasList)
    if (row->name == "MP5") row->price = static_cast<uint32_t>(c.shopPrice);
  Offer(ScriptedPreset::Success, c.owned);
  const int diamondsBefore = std::stoi(Diamonds());
  const int goldBefore = std::stoi(Gold());
  ASSERT_TRUE(Tap(kOffer, "Panel/Btn_AD"));
  engine.RunSeconds(0.5f);
  PlayerData& profile = PlayerData::Instance();
  EXPECT_TRUE(profile.IsHaveProp(PropType::Weapon, 2));
  EXPECT_EQ(profile.my_GameData.NowWeaponId, c.owned ? 0 : 2) << "a new weapon is equipped";
  const Struct_Level& level = *Struct_Level::Row(3);
  EXPECT_EQ(std::stoi(Diamonds()) - diamondsBefore, c.diamonds + static_cast<int>(level.diamond));
  EXPECT_EQ(std::stoi(Gold()) - goldBefore, static_cast<int>(level.gold)) << "the win screen's takings, plainly";
  EXPECT_TRUE(LevelResult::Get().paid);
  EXPECT_FALSE(LevelResult::Get().multiplied);
  EXPECT_EQ(profile.my_GameData.NowLevel, 5);
  const GameData saved = Saved();
  EXPECT_EQ(saved.NowLevel, 5);
  EXPECT_EQ(saved.NowWeaponId, c.owned ? 0 : 2);
  EXPECT_TRUE(ReloadBegun()) << "the next level loads";
  EXPECT_FALSE(GameMgr::Instance()->IsHome()) << "and starts without the home screen";
  EXPECT_EQ(TrackedOther(), (std::vector<std::string>{"other/16", "other/19", "other/20", "other/17", "other/18"}));
}

INSTANTIATE_TEST_SUITE_P(Owned, WeaponUnlockTaken,
                         testing::Values(TakeCase{"new weapon", false, 80, 0}, TakeCase{"owned, even price", true, 80, 40},
                                         TakeCase{"owned, odd price", true, 81, 40}),
                         [](const testing::TestParamInfo<TakeCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// The way a player meets it: level 4's bar fills on the win screen and opens
// the offer; taken, the level's gold is paid once and the level rises once,
// and the win screen beneath has nothing left to pay or raise.
TEST_F(WeaponUnlockViewTest, TakenFromAFullBarThePlayerKeepsTheLevelsGoldAndMovesOnOneLevel) {
  Start(ScriptedPreset::Success, 4);
  const int goldBefore = std::stoi(Gold());
  auto* win = dynamic_cast<WinView*>(stage.main->PushForm(Forms::WinView, true, {}));
  ASSERT_NE(win, nullptr);
  // The next level takes the win screen away: read it through a handle.
  eng::Ref<WinView> shown(win);
  Seconds(WeaponUnlock::kFillTime + 0.2f);
  ASSERT_TRUE(stage.main->IsTopForm(kOffer));
  ASSERT_TRUE(Tap(kOffer, "Panel/Btn_AD"));
  Seconds(WinView::kButtonDelay + 2.5f);
  EXPECT_TRUE(!shown || shown->Leaving()) << "the win screen's own ways out are closed";
  EXPECT_EQ(std::stoi(Gold()) - goldBefore, static_cast<int>(Struct_Level::Row(3)->gold));
  EXPECT_EQ(PlayerData::Instance().my_GameData.NowLevel, 5);
  EXPECT_EQ(Saved().NowLevel, 5);
}

// Should the win screen beneath ever be on its way out when the offer pays
// (no tap reaches it through the offer: its way out is begun here directly),
// the offer gives its prize and closes, and the level rises only once.
TEST_F(WeaponUnlockViewTest, TakenWhileTheWinScreenIsLeavingTheLevelRisesOnce) {
  Start(ScriptedPreset::Success, 4);
  const int goldBefore = std::stoi(Gold());
  auto* win = dynamic_cast<WinView*>(stage.main->PushForm(Forms::WinView, true, {}));
  ASSERT_NE(win, nullptr);
  Seconds(WeaponUnlock::kFillTime + 0.2f);
  ASSERT_TRUE(stage.main->IsTopForm(kOffer));
  win->OnClickBack();
  ASSERT_TRUE(Tap(kOffer, "Panel/Btn_AD"));
  EXPECT_FALSE(stage.main->IsFormActive(kOffer));
  Seconds(2.5f);
  EXPECT_TRUE(PlayerData::Instance().IsHaveProp(PropType::Weapon, 2));
  EXPECT_EQ(std::stoi(Gold()) - goldBefore, static_cast<int>(Struct_Level::Row(3)->gold));
  EXPECT_EQ(PlayerData::Instance().my_GameData.NowLevel, 5);
}

// Declined, the win screen pays as ever when the player leaves it.
TEST_F(WeaponUnlockViewTest, DeclinedTheWinScreenStillPaysOnce) {
  Start(ScriptedPreset::Fail, 4);
  const int goldBefore = std::stoi(Gold());
  ASSERT_NE(stage.main->PushForm(Forms::WinView, true, {}), nullptr);
  Seconds(WinView::kButtonDelay + 0.1f);
  ASSERT_TRUE(Tap(kOffer, "Btn_Next"));
  ASSERT_TRUE(Tap(Forms::WinView, "Btn_Back"));
  Seconds(2.5f);
  EXPECT_EQ(std::stoi(Gold()) - goldBefore, static_cast<int>(Struct_Level::Row(3)->gold));
  EXPECT_EQ(PlayerData::Instance().my_GameData.NowLevel, 5);
}

TEST_F(WeaponUnlockViewTest, AFailedAdvertGivesNothingAndTheOfferStaysOpen) {
  Offer(ScriptedPreset::Fail, false);
  const int diamondsBefore = std::stoi(Diamonds());
  ASSERT_TRUE(Tap(kOffer, "Panel/Btn_AD"));
  engine.RunSeconds(0.5f);
  EXPECT_FALSE(PlayerData::Instance().IsHaveProp(PropType::Weapon, 2));
  EXPECT_EQ(std::stoi(Diamonds()), diamondsBefore);
  EXPECT_EQ(PlayerData::Instance().my_GameData.NowLevel, 4);
  EXPECT_TRUE(stage.main->IsTopForm(kOffer));
  EXPECT_EQ(TrackedOther(), (std::vector<std::string>{"other/16", "other/19", "other/20", "other/17"}));
}

}  // namespace
}  // namespace qb
