/*
 * Tests the armoury screen: upgrades paid with gold or an advert, weapon and skin choice by
 * carousel, the upgrade mode after a level, and optional pictures of it all. A test calls Begin
 * with the scripted advert host it wants, sets up the profile, opens the screen and then compares
 * what is shown with the profile in memory and its saved copy. Gold and levels are written
 * straight to the profile, which the open screen does not notice, so they are set before opening
 * or followed by Refresh. The picture tests use a complete GameRunner instead of the fixture.
 */
#include "LevelEndFixture.h"

#include "game/core/app/GameRunner.h"
#include "game/core/app/ProgramOptions.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"

#include "game/config/Tables.h"
#include "game/core/app/LevelResult.h"
#include "game/kits/UIPulleyMoveKit.h"
#include "game/screens/armoury/ArmouryTally.h"
#include "game/screens/armoury/WarehouseInfo_Weapon.h"
#include "game/screens/armoury/WarehouseItems.h"
#include "game/screens/armoury/WarehouseView.h"
#include "game/screens/armoury/WeaponStarMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Summary.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include "tests/support/HeadlessRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>

#include <string>
#include <vector>

namespace qb {
namespace {

constexpr const char* kArmoury = Forms::WarehouseView;
// The index is the upgrade line used throughout: 0 raises Dmg, 1 Recoil and 2 Speed.
constexpr const char* kLines[] = {"WeaponRoot/WeaponInfo/Line0", "WeaponRoot/WeaponInfo/Line1",
                                  "WeaponRoot/WeaponInfo/Line2"};

// Line(0, "Btn_Up") gives "WeaponRoot/WeaponInfo/Line0/Btn_Up". The line must be 0 to 2, as
// nothing checks it.
std::string Line(int line, const char* part) { return std::string(kLines[line]) + "/" + part; }

// The armoury as a player meets it: the shipped screen over the shipped
// tables, opened from home or after a won level, tapped and dragged through
// the event system, with a scripted host answering adverts.
class WarehouseViewTest : public test::LevelEndFixture {
 protected:
  void Begin(ScriptedPreset preset) {
    Start(preset, 4);
    WeaponUpData::Instance().ResolveTable();
    // The tally is shared between tests, so it starts from zero here for the counts in the summary
    // to hold.
    ArmouryTally::Get().Reset();
    stage.main->RegisterForm(kArmoury, "GUI_US/WarehouseView");
    eng::RoutineHandle sprites =
        stage.boot->GetComponent<ResourceMgr>()->StartCoroutine(ResourceMgr::Instance()->LoadAllSprite());
    ASSERT_FALSE(sprites.running());
  }
  WarehouseView* Open(bool upgradeMode = false) {
    FormParams params;
    // Upgrade mode is asked for by a single true in the parameters. An ordinary opening passes
    // none.
    if (upgradeMode) params.emplace_back(true);
    // The top screen is not opened again by a push: close it first.
    stage.main->PopAllForms();
    auto* view = dynamic_cast<WarehouseView*>(stage.main->PushForm(kArmoury, true, std::move(params)));
    engine.RunFrames(3);
    eng::Canvas::ForceUpdateCanvases();
    // Drops the events of the opening itself, so a test sees only what its own taps cause.
    plugin->tracked.clear();
    return view;
  }
  static void SetGold(int gold) { PlayerData::Instance().SetPropCount(PropType::Gold, std::to_string(gold)); }
  static int GoldNow() { return std::stoi(Gold()); }
  static WeaponData Levels(int weapon) { return PlayerData::Instance().GetWeaponById(weapon); }
  // Lays the screen out first: a panel just refreshed has rows not yet placed.
  bool Tap(const std::string& form, const std::string& path) {
    eng::Canvas::ForceUpdateCanvases();
    return LevelEndFixture::Tap(form, path);
  }
  // The armoury's own events, without the bridge's advert events between them.
  std::vector<std::string> TrackedOther() const {
    std::vector<std::string> out;
    // Keeps events whose name starts with "other/", in the order they were sent.
    for (const std::string& e : Tracked())
      if (e.rfind("other/", 0) == 0) out.push_back(e);
    return out;
  }
  static bool ShownAt(const std::string& path) { return test::OpenScreenObject(kArmoury, path) != nullptr; }
  static std::string TextAt(const std::string& path) {
    eng::GameObject* object = test::OpenScreenObject(kArmoury, path);
    auto* label = object ? object->GetComponent<eng::Text>() : nullptr;
    // A hidden object and one without a text component give the same marker, so a comparison fails
    // readably instead of crashing.
    return label ? label->text() : "(hidden)";
  }
  // A drag on the open carousel by `dx` pixels, then time for it to settle.
  void DragStrip(float dx) {
    const glm::vec2 from{390, 360};
    // The drag begins on the next scripted frame, and the 14 frames run afterwards cover its
    // length of 12. The two seconds let the strip come to rest, which is when the choice is made.
    finger.script.Drag(finger.script.frame() + 1, from, from + glm::vec2(dx, 0), 12);
    engine.RunFrames(14);
    engine.RunSeconds(2);
  }
  static std::string Price(int weapon, int line, int level) {
    const Struct_Weapons* row = Struct_Weapons::Row(weapon);
    const auto* next = WeaponUpData::Instance().GetData(static_cast<int>(row->Firearm_model), line + 1, level + 1);
    // Rounds halves up: a base price of 50 with a cost factor of 1.25 is 62.5 and becomes 63.
    return std::to_string(static_cast<int>(row->upgrades_price * static_cast<float>(next->cost) + 0.5f));
  }
};

TEST_F(WarehouseViewTest, AGoldUpgradePaysItsPriceOnceRaisesItsLineAndIsSaved) {
  Begin(ScriptedPreset::Success);
  SetGold(1000);
  Open();
  const int price = std::stoi(Price(0, 0, 1));
  EXPECT_EQ(TextAt(Line(0, "Btn_Up/Price")), std::to_string(price));
  // Gold and advert are alternatives, so a line that can be paid for must not show the advert
  // button as well.
  EXPECT_FALSE(ShownAt(Line(0, "Btn_Ad")));

  ASSERT_TRUE(Tap(kArmoury, Line(0, "Btn_Up")));
  EXPECT_EQ(GoldNow(), 1000 - price) << "paid once";
  EXPECT_EQ(Levels(0).Dmg, 2);
  EXPECT_EQ(Levels(0).Recoil, 1) << "only the tapped line rises";
  EXPECT_EQ(Saved().WeaponDatas[0].Dmg, 2) << "saved on disk";
  EXPECT_EQ(std::stoi(Saved().PropCountMap[PropType::Gold][0]), 1000 - price) << "the payment is saved with it";
  // A gold upgrade sends this one event, whereas a successful advert upgrade sends three.
  EXPECT_EQ(TrackedOther(), std::vector<std::string>{"other/46"});
  EXPECT_EQ(TextAt(Line(0, "Btn_Up/Price")), Price(0, 0, 2)) << "the button now offers the next level";
  const nlohmann::json summary = eng::Summary::Build()["armoury"];
  EXPECT_EQ(summary["opened"], 1);
  EXPECT_EQ(summary["upgrades"], 1);
  EXPECT_EQ(summary["goldSpent"], price);
}

// Which button a line offers: gold while the player can pay and the level
// is not advert-only, the advert otherwise, none at the line's limit.
TEST_F(WarehouseViewTest, EachLineOffersGoldAnAdvertOrNothingByMoneyLimitAndRow) {
  Begin(ScriptedPreset::Success);
  const Struct_Weapons* glock = Struct_Weapons::Row(0);
  // The cases below assume six levels for each line, so a changed table stops the test here
  // instead of failing in confusing ways.
  ASSERT_EQ(glock->upgrades_limit, "6_6_6");
  struct Case {
    const char* name;
    WeaponData levels;
    int gold;
    bool goldButton, advertButton, gain;
  };
  // The limit is 6, so Dmg 5 has one level left, and that one cannot be bought with gold however
  // much there is. Owning exactly the price must be enough.
  const Case cases[] = {
      {"enough gold", {1, 1, 1}, 100000, true, false, true},
      {"short of gold", {1, 1, 1}, 10, false, true, true},
      {"exactly the price", {1, 1, 1}, std::stoi(Price(0, 0, 1)), true, false, true},
      {"the next level is advert-only", {5, 1, 1}, 100000, false, true, true},
      {"at the limit", {6, 1, 1}, 100000, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Levels and gold go into the profile first, because the screen picks its buttons from them
    // when it opens.
    PlayerData::Instance().SetWeaponData(0, c.levels);
    SetGold(c.gold);
    Open();
    EXPECT_EQ(ShownAt(Line(0, "Btn_Up")), c.goldButton);
    EXPECT_EQ(ShownAt(Line(0, "Btn_Ad")), c.advertButton);
    EXPECT_EQ(ShownAt(Line(0, "Val")), c.gain);
    const auto* white = test::OpenScreenObject(kArmoury, Line(0, "Bar/White"))->GetComponent<eng::Image>();
    // The white bar shows the current level over the limit, so Dmg 5 fills it to about 0.83.
    EXPECT_FLOAT_EQ(white->fillAmount(), c.levels.Dmg / 6.0f);
    EXPECT_TRUE(ShownAt(Line(1, "Btn_Up")) || ShownAt(Line(1, "Btn_Ad"))) << "the other lines are not at their limit";

    const int gold = GoldNow();
    // The tap reports whether there was a button to hit, so its result must agree with the button
    // expected for the case.
    EXPECT_EQ(Tap(kArmoury, Line(0, "Btn_Up")), c.goldButton);
    if (!c.goldButton) {
      EXPECT_EQ(GoldNow(), gold) << "nothing is taken without a gold button";
      EXPECT_EQ(Levels(0).Dmg, c.levels.Dmg);
    }
  }
}

TEST_F(WarehouseViewTest, ATapThatArrivesWithoutTheMoneyOrAtTheLimitBuysNothing) {
  Begin(ScriptedPreset::Success);
  SetGold(1000);
  WarehouseView* view = Open();
  WarehouseInfo_Weapon* info = view->weaponInfo.get();
  ASSERT_NE(info, nullptr);
  // The gold went elsewhere while the button still showed.
  SetGold(5);
  // Calls the handler as a late tap would. It has to look at the gold again, since the button was
  // offered when there was still enough.
  info->UpEvent(0);
  EXPECT_EQ(GoldNow(), 5);
  EXPECT_EQ(Levels(0).Dmg, 1);
  EXPECT_FALSE(ShownAt(Line(0, "Btn_Up"))) << "the line now offers the advert";

  PlayerData::Instance().SetWeaponData(0, WeaponData(6, 1, 1));
  SetGold(100000);
  // The panel is refreshed because level and gold were changed behind its back.
  info->Refresh(0);
  // Tries the gold handler, the upgrade itself and the advert handler in turn at level 6. Each has
  // to refuse by itself, as no button stands in front of them here.
  info->UpEvent(0);
  info->UpGradeWeaponLevel(1);
  info->AdEvent(0);
  EXPECT_EQ(Levels(0).Dmg, 6) << "never past the limit";
  EXPECT_EQ(GoldNow(), 100000);
}

// One advert host and its outcome: the Recoil level expected afterwards, starting from 1, and the
// events expected in order.
struct AdvertCase {
  ScriptedPreset host;
  int recoil;
  std::vector<std::string> tracked;
};

// Only the parameter interface is mixed in, because the fixture already brings the test base class
// and TestWithParam would add a second one.
class WarehouseAdvertUpgrade : public WarehouseViewTest, public testing::WithParamInterface<AdvertCase> {};

TEST_P(WarehouseAdvertUpgrade, RaisesTheLineOnlyWhenTheAdvertSucceeds) {
  const AdvertCase& c = GetParam();
  Begin(c.host);
  // Without gold the line offers its advert button, which is the one tapped below.
  SetGold(0);
  Open();
  ASSERT_TRUE(Tap(kArmoury, Line(1, "Btn_Ad")));
  // Gives the host time to answer before the level is read.
  engine.RunSeconds(1);
  EXPECT_EQ(Levels(0).Recoil, c.recoil);
  EXPECT_EQ(Saved().WeaponDatas[0].Recoil, c.recoil);
  EXPECT_EQ(GoldNow(), 0);
  EXPECT_EQ(TrackedOther(), c.tracked);
}

// In these cases other/46 comes with each tap, other/47 is missing only for the Silent host, and
// other/49 comes only with success, the one outcome that raises the level.
INSTANTIATE_TEST_SUITE_P(Hosts, WarehouseAdvertUpgrade,
                         testing::Values(AdvertCase{ScriptedPreset::Success, 2, {"other/46", "other/47", "other/49"}},
                                         AdvertCase{ScriptedPreset::Fail, 1, {"other/46", "other/47"}},
                                         AdvertCase{ScriptedPreset::Cancel, 1, {"other/46", "other/47"}},
                                         AdvertCase{ScriptedPreset::Silent, 1, {"other/46"}}));

TEST_F(WarehouseViewTest, DraggingTheWeaponCarouselEquipsTheWeaponThatSettlesInTheMiddle) {
  Begin(ScriptedPreset::Success);
  PlayerData& profile = PlayerData::Instance();
  for (int weapon : {2, 4}) profile.AddPropCount(PropType::Weapon, "1", weapon);
  profile.my_GameData.NowWeaponId = 0;
  WarehouseView* view = Open();
  // The two added weapons join weapon 0, which the profile already owns.
  ASSERT_EQ(view->weaponItemList.size(), 3u);
  EXPECT_EQ(TextAt("WeaponRoot/WeaponInfo/Name/Text"), "Glock");
  EXPECT_TRUE(ShownAt("Selected")) << "the equipped weapon wears the badge";

  struct Step {
    float dx;
    int equipped;
    const char* name;
  };
  // A drag of 300 pixels moves one weapon along the strip 0, 2, 4. The drag by -900 starts at the
  // last weapon and must stay there, and 600 goes back two places to the first.
  const Step steps[] = {{-300, 2, "MP5"}, {-300, 4, "M4A1"}, {-900, 4, "M4A1"}, {600, 0, "Glock"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    DragStrip(s.dx);
    EXPECT_EQ(profile.my_GameData.NowWeaponId, s.equipped);
    // For weapons, settling is enough: the choice is made and saved without a button, unlike the
    // skins.
    EXPECT_EQ(Saved().NowWeaponId, s.equipped);
    EXPECT_EQ(TextAt("WeaponRoot/WeaponInfo/Name/Text"), s.name);
    auto* stars = test::OpenScreenObject(kArmoury, "WeaponRoot/WeaponInfo/Stars")->GetComponent<WeaponStarMgr>();
    EXPECT_EQ(stars->shownStars(), static_cast<int>(Struct_Weapons::Row(s.equipped)->Star_level));
  }
}

TEST_F(WarehouseViewTest, ASkinIsChosenWithItsButtonAndReopeningAddsNewlyOwnedItemsOnce) {
  Begin(ScriptedPreset::Success);
  PlayerData& profile = PlayerData::Instance();
  profile.AddPropCount(PropType::Skin, "1", 3);
  profile.my_GameData.NowSkinId = 0;
  WarehouseView* view = Open();
  ASSERT_TRUE(Tap(kArmoury, "Tabs/Tab_Skin"));
  EXPECT_TRUE(ShownAt("SkinRoot/SkinInfo"));
  EXPECT_FALSE(ShownAt("WeaponRoot"));
  EXPECT_EQ(TextAt("SkinRoot/SkinInfo/Name/Text"), Struct_Skin::Row(0)->name);
  EXPECT_FALSE(ShownAt("SkinRoot/Btn_ChooseSkin")) << "the equipped skin needs no choosing";

  DragStrip(-300);
  EXPECT_EQ(TextAt("SkinRoot/SkinInfo/Name/Text"), Struct_Skin::Row(3)->name);
  EXPECT_EQ(profile.my_GameData.NowSkinId, 0) << "a skin is not worn until chosen";
  ASSERT_TRUE(Tap(kArmoury, "SkinRoot/Btn_ChooseSkin"));
  EXPECT_EQ(profile.my_GameData.NowSkinId, 3);
  EXPECT_EQ(Saved().NowSkinId, 3);
  EXPECT_TRUE(ShownAt("Selected"));

  profile.AddPropCount(PropType::Skin, "1", 5);
  profile.my_GameData.NowSkinId = 3;
  Open();
  // The view is reused when it opens again, so only skin 5 may be added. Adding all owned skins to
  // the two already listed would give 2 + 3 = 5.
  EXPECT_EQ(view->skinItemList.size(), 3u);
  EXPECT_EQ(view->skinNowIdList, (std::vector<int>{0, 3, 5}));
  EXPECT_TRUE(ShownAt("WeaponRoot")) << "every opening starts on the weapon page";
}

TEST_F(WarehouseViewTest, UpgradeModeShowsOnlyTheEquippedWeaponAndItsBackButtonFinishesTheLevel) {
  Begin(ScriptedPreset::Success);
  PlayerData& profile = PlayerData::Instance();
  profile.AddPropCount(PropType::Weapon, "1", 2);
  profile.my_GameData.NowWeaponId = 2;
  // A level has to be under way, because leaving the screen in upgrade mode is what finishes it as
  // won.
  LevelResult::Get().Begin(4);
  // The form is pushed by hand here instead of through Open, which would clear the very event that
  // this test checks for.
  plugin->tracked.clear();
  FormParams params;
  params.emplace_back(true);
  auto* view = dynamic_cast<WarehouseView*>(stage.main->PushForm(kArmoury, true, std::move(params)));
  engine.RunFrames(3);
  eng::Canvas::ForceUpdateCanvases();
  EXPECT_EQ(TrackedOther(), std::vector<std::string>{"other/45"});
  ASSERT_EQ(view->weaponItemList.size(), 2u);
  // Both owned weapons keep their items in the list, and only the model of the unequipped one is
  // hidden.
  for (const auto& item : view->weaponItemList)
    EXPECT_EQ(item->model()->activeSelf(), item->config_id == 2) << "weapon " << item->config_id;
  EXPECT_FALSE(ShownAt("Tabs/Tab_Skin"));
  EXPECT_FALSE(view->scroll->enabled()) << "the carousel does not scroll";
  EXPECT_EQ(TextAt("WeaponRoot/WeaponInfo/Name/Text"), "MP5");

  SetGold(100000);
  // The gold was added after the panel was drawn, so it must be refreshed before it can offer the
  // gold button.
  view->weaponInfo->Refresh(2);
  ASSERT_TRUE(Tap(kArmoury, Line(2, "Btn_Up")));
  EXPECT_EQ(Levels(2).Speed, 2);

  ASSERT_TRUE(Tap(kArmoury, "Btn_Back"));
  EXPECT_TRUE(stage.main->IsTopForm(Forms::WinView)) << "the level's win screen follows";
  EXPECT_EQ(LevelResult::Get().outcome, LevelResult::Outcome::Won) << "the level counts as won";
  // Exactly one win, so going back does not count the level twice.
  EXPECT_EQ(LevelResult::Get().wins, 1);
  // The same view serves later openings, so closing must undo the upgrade mode: its flag, the
  // hidden models and the locked scrolling.
  EXPECT_FALSE(view->isPush);
  for (const auto& item : view->weaponItemList) EXPECT_TRUE(item->model()->activeSelf());
  EXPECT_TRUE(view->scroll->enabled());

  Open();
  EXPECT_TRUE(ShownAt("Tabs/Tab_Skin")) << "an ordinary opening afterwards has both tabs";
}

TEST_F(WarehouseViewTest, HomesArmouryButtonOpensItAndBackGoesHome) {
  Begin(ScriptedPreset::Success);
  stage.main->PushForm(Forms::HomeView, true, {});
  engine.RunFrames(3);
  ASSERT_TRUE(Tap(Forms::HomeView, "Btn_Arms"));
  ASSERT_TRUE(stage.main->IsTopForm(kArmoury));
  EXPECT_TRUE(ShownAt("Tabs/Tab_Skin"));
  ASSERT_TRUE(Tap(kArmoury, "Btn_Back"));
  EXPECT_TRUE(stage.main->IsTopForm(Forms::HomeView));
  EXPECT_FALSE(GameMgr::Instance()->isShowWeaponStar);
}

// Pictures of the armoury and the weapon-unlock offer at 1280x720 for a
// person to look at, from whole runs of the game: the weapon carousel and
// the skin carousel opened from home with a few weapons and skins owned, the
// upgrade mode after a level, and the unlock offer over level 4's win
// screen. Only with QB_PICTURES set to the folder they go in.
enum class Shot { Weapons, Skins, Upgrade, Unlock };

// The file name serves three purposes: the picture's name, part of the run's data folder name and
// the source of the test's name.
struct ArmouryPicture {
  const char* file;
  Shot shot;
  const char* lang;
};

class ArmouryScreenPicture : public ::testing::TestWithParam<ArmouryPicture> {};

TEST_P(ArmouryScreenPicture, DrawsTheScreen) {
  const char* folder = std::getenv("QB_PICTURES");
  if (!folder) GTEST_SKIP() << "set QB_PICTURES to a folder to draw the armoury";
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const ArmouryPicture& p = GetParam();
  // The hook acts at frames 150 and 210. The length passed below is 150 + 240 = 390, which leaves
  // time after the last action for the screen to settle.
  constexpr int kAt = 150;
  const bool unlock = p.shot == Shot::Unlock;
  // The unlock offer needs a level to win, so that case starts with 4 where the others pass 0.
  ProgramOptions o = test::HeadlessRunOptions(kAt + 60 * 4, unlock ? 4 : 0, std::string("armoury-") + p.file);
  o.windowWidth = 1280;
  o.windowHeight = 720;
  o.screenshot = std::string(folder) + "/" + p.file;
  o.lang = p.lang;
  GameRunner runner(o);
  runner.SetFrameHook([&](int frame) {
    if (frame != kAt && frame != kAt + 60) return;
    PlayerData& profile = PlayerData::Instance();
    if (frame == kAt + 60) {
      // The skin tab is tapped 60 frames after the screen was pushed, so it is open and laid out
      // by then.
      if (p.shot == Shot::Skins) test::TapButton(*runner.scriptedInput(), kArmoury, "Tabs/Tab_Skin");
      return;
    }
    if (unlock) {
      // Wins the running level through the game's own notification, and the unlock offer follows
      // from that.
      NotificationMgr::Instance().PostNotification(Notifications::GameWin);
      return;
    }
    // Owned items, the equipped choice and the gold are set before the push, so the screen opens
    // already showing them.
    for (int weapon : {2, 4, 11}) profile.AddPropCount(PropType::Weapon, "1", weapon);
    for (int skin : {3, 5}) profile.AddPropCount(PropType::Skin, "1", skin);
    profile.my_GameData.NowWeaponId = 2;
    profile.my_GameData.NowSkinId = 3;
    profile.SetPropCount(PropType::Gold, "2600");
    FormParams params;
    if (p.shot == Shot::Upgrade) params.emplace_back(true);
    MainFormLayer::Instance()->PushForm(kArmoury, true, std::move(params));
  });
  ASSERT_EQ(runner.Run(), 0);
  const nlohmann::json summary = nlohmann::json::parse(runner.SummaryLine());
  // The summary is already parsed and the picture lies in the other folder, so the run's data can
  // go before the checks and is removed even if they fail.
  std::filesystem::remove_all(o.dataDir);
  EXPECT_EQ(summary["forms"]["main"].back(), unlock ? Forms::WeaponUnlockView : kArmoury);
  EXPECT_TRUE(std::filesystem::exists(o.screenshot));
}

INSTANTIATE_TEST_SUITE_P(Shots, ArmouryScreenPicture,
                         ::testing::Values(ArmouryPicture{"armoury-weapons.png", Shot::Weapons, "US"},
                                           ArmouryPicture{"armoury-skins.png", Shot::Skins, "US"},
                                           ArmouryPicture{"armoury-upgrade.png", Shot::Upgrade, "US"},
                                           ArmouryPicture{"armoury-unlock.png", Shot::Unlock, "US"},
                                           ArmouryPicture{"armoury-weapons-cn2.png", Shot::Weapons, "CN2"},
                                           ArmouryPicture{"armoury-skins-cn2.png", Shot::Skins, "CN2"},
                                           ArmouryPicture{"armoury-upgrade-cn2.png", Shot::Upgrade, "CN2"},
                                           ArmouryPicture{"armoury-unlock-cn2.png", Shot::Unlock, "CN2"}),
                         [](const auto& info) {
                           // Test names may not contain dashes or dots, so only letters and digits
                           // before the extension are kept: "armoury-skins-cn2.png" becomes
                           // "armouryskinscn2".
                           std::string name;
                           for (const char* c = info.param.file; *c && *c != '.'; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
}  // namespace qb
