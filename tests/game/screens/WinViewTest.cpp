/*
 * Plays the win screen from opening to the way out and checks what it shows, what it pays and
 * which screen follows. LevelEndFixture starts a level with a scripted advert host; a test then
 * sets kills, prize gold or health, because the goals are judged and the amounts fixed when Open
 * pushes the screen. Taps on the buttons follow, and engine time must pass before the gold is
 * checked, since it is paid when the coins land. The last part runs the whole game through
 * GameRunner instead and saves pictures of the win and fail screens.
 */
#include "LevelEndFixture.h"

#include "game/bridge/ADMgr.h"
#include "game/config/Tables.h"
#include "game/screens/armoury/WeaponUnlock.h"
#include "game/screens/level/WinView.h"
#include "game/core/app/GameRunner.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "tests/support/HeadlessRun.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>

namespace qb {
namespace {

using qb::ScriptedPreset;

// The win screen pushed the way GameWin pushes it, after level 1 of the
// shipped tables (200 gold, no diamonds, reward_times 3; its target: kill 3
// enemies for 60 gold).
class WinViewTest : public test::LevelEndFixture {
 protected:
  // Sets view to what PushForm returned, which is not proof that the screen is showing: when a
  // treasure opens the gift screen first, the pointer is still set while WinView is inactive.
  WinView* Open() {
    view = dynamic_cast<WinView*>(stage.main->PushForm(Forms::WinView, true, {}));
    engine.RunFrame();
    return view;
  }
  // Until the buttons show and every fly-in icon has landed.
  void WaitForButtons() { Seconds(WinView::kButtonDelay + 0.1f); }
  void WaitForFlyIn() { Seconds(2.5f); }

  WinView* view = nullptr;
};

// One way of leaving level 1 with its expected amounts. shown is the text on opening, before any
// multiplier, while paid is the gold that reaches the profile: in MultipliedWithTargetMet the
// screen shows 200 + 60 + 50 = 310, and (200 + 60) * 3 = 780 is paid.
struct PayoutCase {
  const char* name;
  int kills;           // toward the level's kill target of 3
  unsigned prizeGold;  // shot from prize targets in the level
  const char* shown;
  bool multiplier;
  int paid;
  // GoogleTest finds this by argument lookup and prints the case name; without it a failure would
  // show the struct as raw bytes.
  friend void PrintTo(const PayoutCase& c, std::ostream* os) { *os << c.name; }
};

class WinViewPayout : public WinViewTest, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(WinViewPayout, ShowsTheAmountAndPaysItOnLeavingThenReloadsForHome) {
  const PayoutCase& c = GetParam();
  Start(c.multiplier ? ScriptedPreset::Success : ScriptedPreset::Fail);
  test::CountTask(TaskName::KillEnemies, c.kills);
  status->reward_Gold = c.prizeGold;
  const int goldBefore = std::stoi(Gold());
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(view->getGoldText->text(), c.shown);
  EXPECT_EQ(view->getDiamondText->text(), "+0");
  EXPECT_EQ(view->rewardTime->text(), "x3");
  WaitForButtons();

  // The factor comes from the level's reward_times, 3 here, whatever the 5 in the button's name;
  // the label checked above reads x3.
  ASSERT_TRUE(Tap(Forms::WinView, c.multiplier ? "Btn_5Reward" : "Btn_Back"));
  EXPECT_TRUE(view->toHomeView);
  EXPECT_EQ(std::stoi(Gold()), goldBefore) << "paid when the coins land";
  WaitForFlyIn();

  EXPECT_EQ(std::stoi(Gold()) - goldBefore, c.paid);
  EXPECT_EQ(PlayerData::Instance().my_GameData.NowLevel, 2);
  EXPECT_EQ(Saved().NowLevel, 2) << "saved on disk";
  EXPECT_TRUE(GameMgr::Instance()->IsHome());
  EXPECT_TRUE(ReloadBegun());
  const LevelResult& result = LevelResult::Get();
  EXPECT_TRUE(result.paid);
  EXPECT_EQ(result.gold, c.paid);
  EXPECT_EQ(result.multiplied, c.multiplier);
}

// The multiplier covers the level's reward and the targets met, not what the
// prize targets paid.
INSTANTIATE_TEST_SUITE_P(
    Cases, WinViewPayout,
    ::testing::Values(PayoutCase{"PlainWithPrizes", 0, 50, "+250", false, 250},
                      PayoutCase{"MultipliedWithPrizes", 0, 50, "+250", true, 600},
                      PayoutCase{"PlainWithTargetMet", 3, 50, "+310", false, 310},
                      PayoutCase{"MultipliedWithTargetMet", 3, 50, "+310", true, 780},
                      PayoutCase{"TargetMissedByOne", 2, 0, "+200", false, 200}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WinViewTest, AFailedAdvertKeepsTheMultiplierAndLeavingThenPaysPlainly) {
  Start(ScriptedPreset::Fail);
  const int goldBefore = std::stoi(Gold());
  ASSERT_NE(Open(), nullptr);
  plugin->tracked.clear();
  ASSERT_TRUE(Tap(Forms::WinView, "Btn_5Reward"));
  const std::vector<std::string> tracked = Tracked();
  EXPECT_NE(std::find(tracked.begin(), tracked.end(), "other/2"), tracked.end()) << "the advert ended";
  EXPECT_EQ(std::find(tracked.begin(), tracked.end(), "other/8"), tracked.end()) << "but did not succeed";
  EXPECT_FALSE(view->AdvertPending());
  EXPECT_FALSE(view->toHomeView);
  EXPECT_FALSE(view->get5Reward);
  EXPECT_TRUE(Shown(view->btn_5Reward.get())) << "the multiplier stays on offer";
  WaitForFlyIn();
  EXPECT_EQ(std::stoi(Gold()), goldBefore);
  EXPECT_EQ(PlayerData::Instance().my_GameData.NowLevel, 1);

  WaitForButtons();
  ASSERT_TRUE(Tap(Forms::WinView, "Btn_Back"));
  WaitForFlyIn();
  EXPECT_EQ(std::stoi(Gold()) - goldBefore, 200);
  EXPECT_FALSE(LevelResult::Get().multiplied);
}

TEST_F(WinViewTest, TracksTheOpeningAndTheMultiplierAdvert) {
  Start(ScriptedPreset::Success);
  ASSERT_NE(Open(), nullptr);
  ASSERT_EQ(plugin->tracked.size(), 2u);
  EXPECT_EQ(Tracked()[0], "other/4");
  EXPECT_EQ(Tracked()[1], "level/1");
  EXPECT_EQ(*plugin->tracked[1].Find("value"), "1");
  plugin->tracked.clear();
  ASSERT_TRUE(Tap(Forms::WinView, "Btn_5Reward"));
  EXPECT_EQ(Tracked(), (std::vector<std::string>{"other/5", "video/1", "video/2", "other/2", "other/8"}));
}

// The delay is checked from both sides: at about 2.8 seconds the buttons are hidden, and at about
// 3.1 they show. The host grants adverts here, so if the later tap on Btn_5Reward were accepted
// the result would be marked as multiplied.
TEST_F(WinViewTest, TheWayOutButtonsShowAfterThreeSecondsAndLeavingIsTakenOnce) {
  Start(ScriptedPreset::Success);
  ASSERT_NE(Open(), nullptr);
  EXPECT_FALSE(Shown(view->btn_Back.get()));
  EXPECT_FALSE(Shown(view->btn_Next.get()));
  EXPECT_TRUE(Shown(view->btn_5Reward.get()));
  Seconds(WinView::kButtonDelay - 0.2f);
  EXPECT_FALSE(Shown(view->btn_Back.get()));
  Seconds(0.3f);
  EXPECT_TRUE(Shown(view->btn_Back.get()));
  EXPECT_TRUE(Shown(view->btn_Next.get()));

  const int goldBefore = std::stoi(Gold());
  ASSERT_TRUE(Tap(Forms::WinView, "Btn_Back"));
  // While the coins fly, the other buttons are still on screen: neither may
  // start a second way out.
  ASSERT_TRUE(Tap(Forms::WinView, "Btn_Next"));
  ASSERT_TRUE(Tap(Forms::WinView, "Btn_5Reward"));
  WaitForFlyIn();
  EXPECT_EQ(std::stoi(Gold()) - goldBefore, 200);
  EXPECT_EQ(PlayerData::Instance().my_GameData.NowLevel, 2) << "raised once";
  EXPECT_FALSE(LevelResult::Get().multiplied);
}

// The silent host leaves the advert unanswered, so it stays pending for the whole test. The taps
// that follow find buttons on the screen but must neither pay, raise the level nor ask for another
// advert, which is why the call count stays at 1.
TEST_F(WinViewTest, ButtonsWaitWhileTheMultiplierAdvertIsOnScreen) {
  Start(ScriptedPreset::Silent);
  const int goldBefore = std::stoi(Gold());
  ASSERT_NE(Open(), nullptr);
  WaitForButtons();
  ASSERT_TRUE(Tap(Forms::WinView, "Btn_5Reward"));
  EXPECT_TRUE(view->AdvertPending());
  ASSERT_TRUE(Tap(Forms::WinView, "Btn_Back"));
  ASSERT_TRUE(Tap(Forms::WinView, "Btn_Next"));
  ASSERT_TRUE(Tap(Forms::WinView, "Btn_5Reward"));
  WaitForFlyIn();
  EXPECT_EQ(host->CallCount("AndroidCall_DoShowRewardAd"), 1);
  EXPECT_EQ(std::stoi(Gold()), goldBefore);
  EXPECT_EQ(PlayerData::Instance().my_GameData.NowLevel, 1);
}

// Unlike Btn_Back, this button has no coins to wait for: the level is raised and saved and the
// reload begun within the tap, so no time passes before the checks.
TEST_F(WinViewTest, NextLevelPaysNothingAndStartsTheNextLevelAtOnce) {
  Start(ScriptedPreset::Success);
  const int goldBefore = std::stoi(Gold());
  ASSERT_NE(Open(), nullptr);
  WaitForButtons();
  ASSERT_TRUE(Tap(Forms::WinView, "Btn_Next"));
  EXPECT_EQ(std::stoi(Gold()), goldBefore);
  EXPECT_EQ(PlayerData::Instance().my_GameData.NowLevel, 2);
  EXPECT_EQ(Saved().NowLevel, 2);
  EXPECT_FALSE(GameMgr::Instance()->IsHome());
  EXPECT_TRUE(ReloadBegun());
}

TEST_F(WinViewTest, InterstitialPacingOnLeavingPlainly) {
  // Static, so it can be asked before any level starts. The levels listed fit every third one from
  // 5 on: 5, 8, 11. Level 2 is not among those checked.
  for (int level : {5, 8, 11}) EXPECT_TRUE(WinView::IsNeedInterstitialAD(level)) << level;
  for (int level : {1, 4, 6, 7, 9}) EXPECT_FALSE(WinView::IsNeedInterstitialAD(level)) << level;

  Start(ScriptedPreset::Success, 5);
  ASSERT_NE(Open(), nullptr);
  WaitForButtons();
  ASSERT_TRUE(Tap(Forms::WinView, "Btn_Back"));
  EXPECT_EQ(host->CallCount("AndroidCall_DoShowInterstitialAd"), 1);
}

// Level 5 is one where a plain exit does ask for an interstitial, so a count of 0 means something
// here: the advert just watched has set isInsADCd.
TEST_F(WinViewTest, AfterTheMultiplierAdvertNoInterstitialFollowsAtOnce) {
  Start(ScriptedPreset::Success, 5);
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Tap(Forms::WinView, "Btn_5Reward"));
  EXPECT_TRUE(ADMgr::Instance()->isInsADCd);
  EXPECT_EQ(host->CallCount("AndroidCall_DoShowInterstitialAd"), 0);
}

TEST_F(WinViewTest, AWinEndsTheRunOfFailures) {
  Start(ScriptedPreset::Success);
  GameMgr::Instance()->failCount = 2;
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(GameMgr::Instance()->failCount, 0);
}

// The steps depend on one another and are sampled at about 0.6, 1.1 and 2.1 seconds. The banner is
// stopped by a time scale of 0 while the glow plays; the glow's end shows the gold and sets the
// banner going again at timeScale_1, and the banner's end shows the diamonds.
TEST_F(WinViewTest, TheCelebrationRevealsTheGoldThenTheDiamonds) {
  Start(ScriptedPreset::Success);
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(view->celebrationAnim1 && view->celebrationAnim2 && view->celebrationAnim3);
  EXPECT_FALSE(Shown(view->getGoldParent.get()));
  EXPECT_FALSE(Shown(view->getDiamondParent.get()));
  Seconds(0.6f);
  EXPECT_EQ(view->celebrationAnim1->timeScale, 0.0f) << "the banner holds while the glow plays";
  EXPECT_TRUE(Shown(view->celebrationAnim3.get()->gameObject()));
  EXPECT_FALSE(Shown(view->getGoldParent.get()));
  Seconds(0.5f);
  EXPECT_TRUE(Shown(view->getGoldParent.get())) << "shown when the glow ends";
  EXPECT_EQ(view->celebrationAnim1->timeScale, view->timeScale_1);
  EXPECT_FALSE(Shown(view->getDiamondParent.get()));
  Seconds(1.0f);
  EXPECT_TRUE(Shown(view->getDiamondParent.get())) << "shown when the banner ends";
}

// The level's goals judged when the screen opens; each case is one goal of
// level 1 paying 100 gold when met.
struct TargetCase {
  const char* name;
  std::uint32_t type;
  std::uint32_t needCount;
  // Runs after Start and before Open, so it can change the status, the task counts or the profile
  // that the goal is judged by.
  std::function<void(PlayerStatusInfo&)> play;
  bool met;
  friend void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }
};

class WinViewTargets : public WinViewTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(WinViewTargets, AGoalMetPaysItsReward) {
  const TargetCase& c = GetParam();
  Start(ScriptedPreset::Success);
  auto row = std::make_unique<Struct_Target>();
  row->level = 1;
  row->type = c.type;
  row->needCount = c.needCount;
  row->prop_id = 1;
  row->rewardCount = 100;
  // The shipped goals are removed, or level 1's own kill target could add its 60 gold to the sums
  // below.
  Struct_Target::DatasList.clear();
  Struct_Target::DatasList.push_back(std::move(row));
  c.play(*status);
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(view->get_gold_task, c.met ? 100u : 0u);
  EXPECT_EQ(view->getGold, c.met ? 300u : 200u);
}

const auto kNothing = [](PlayerStatusInfo&) {};
// Builds a play step from two numbers. They are captured by value because the returned lambda runs
// long after kShots has returned; the status is ignored since shots are kept as task counts.
const auto kShots = [](int fired, int hit) {
  return [fired, hit](PlayerStatusInfo&) {
    test::CountTask(TaskName::UseBulletCount, fired);
    test::CountTask(TaskName::HitCount, hit);
  };
};
const auto kHealth = [](float current, float max) {
  return [current, max](PlayerStatusInfo& s) {
    s.playerCurrentHP = current;
    s.playerMaxHp = max;
  };
};

// Type 101 compares hits with shots: 10 of 10 is met, 9 of 10 is not, and 0 of 0 counts as met.
// Type 103 compares the time since playBeginTime with needCount, so 60 seconds is within 95 and
// 120 is not. Type 104 is tried at 60 of 100 health and at 0, which leaves the exact limit
// untested. A count that was never kept and a type the screen does not know both come out as not
// met.
INSTANTIATE_TEST_SUITE_P(
    Cases, WinViewTargets,
    ::testing::Values(
        TargetCase{"AlwaysMet", 0, 0, kNothing, true},
        TargetCase{"HeadShotsReached", 11, 2, [](PlayerStatusInfo&) { test::CountTask(TaskName::HeadShot, 2); }, true},
        TargetCase{"HeadShotsShort", 11, 2, [](PlayerStatusInfo&) { test::CountTask(TaskName::HeadShot, 1); }, false},
        TargetCase{"ACountTheLevelNeverKept", 2, 1, kNothing, false},
        TargetCase{"UseAKWithTheAK", 100, 0, [](PlayerStatusInfo&) { PlayerData::Instance().my_GameData.NowWeaponId = 11; }, true},
        TargetCase{"UseAKWithAnotherGun", 100, 0, kNothing, false},
        TargetCase{"EveryBulletHit", 101, 1, kShots(10, 10), true},
        TargetCase{"OneBulletMissed", 101, 1, kShots(10, 9), false},
        TargetCase{"NoBulletFired", 101, 0, kNothing, true},
        TargetCase{"BulletsCountedNeverMet", 102, 0, kShots(5, 5), false},
        TargetCase{"InTime", 103, 95, [](PlayerStatusInfo&) { PlayerData::Instance().playBeginTime = eng::Time::time() - 60; }, true},
        TargetCase{"TooSlow", 103, 95, [](PlayerStatusInfo&) { PlayerData::Instance().playBeginTime = eng::Time::time() - 120; }, false},
        TargetCase{"HealthAboveHalf", 104, 0, kHealth(60, 100), true},
        TargetCase{"NoHealthLeft", 104, 0, kHealth(0, 100), false},
        TargetCase{"UnknownType", 250, 0, kNothing, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WinViewTest, TargetsOfAnotherLevelAndTheLastMetOfAKindCount) {
  Start(ScriptedPreset::Success);
  // Adds a goal of type 0, which is met without any play, so only the level and the reward kind
  // decide which rows count.
  auto add = [](std::uint32_t level, std::uint32_t prop, std::uint32_t reward) {
    auto row = std::make_unique<Struct_Target>();
    row->level = level;
    row->type = 0;
    row->prop_id = prop;
    row->rewardCount = reward;
    Struct_Target::DatasList.push_back(std::move(row));
  };
  Struct_Target::DatasList.clear();
  // Gold is first 40 and then 70 from the last row, not 40 + 70 = 110; the 999 belongs to level 2
  // and is passed over, and the 5 goes to the diamonds.
  add(1, 1, 40);
  add(2, 1, 999);
  add(1, 2, 5);
  add(1, 1, 70);
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(view->get_gold_task, 70u) << "a later met goal of the same kind replaces the earlier";
  EXPECT_EQ(view->get_diamond_task, 5u);
  EXPECT_EQ(view->getDiamondText->text(), "+5");
  view->SafeClose();
  EXPECT_EQ(view->get_gold_task, 0u) << "forgotten when the screen closes";
}

// A normal opening tracks two events of its own, as an earlier test shows. Here the list holds one
// entry, so the win screen has not counted itself as opened before handing over.
TEST_F(WinViewTest, ATreasureShotInTheLevelOpensTheGiftScreenFirst) {
  Start(ScriptedPreset::Success, 4);
  status->reward_Treasure = 1;
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(stage.main->IsTopForm(Forms::GiftView));
  EXPECT_FALSE(stage.main->IsFormActive(Forms::WinView)) << "the gift screen brings the win screen back";
  EXPECT_EQ(Tracked(), std::vector<std::string>{"other/40"}) << "only the gift screen's opening";
}

TEST_F(WinViewTest, WithoutAGiftScreenATreasureLevelIsStillPaid) {
  Start(ScriptedPreset::Success, 4);
  status->reward_Treasure = 1;
  // Points the gift form at a template that does not exist, so pushing it fails and the win screen
  // must stay up by itself.
  stage.main->m_RegisterForms[Forms::GiftView] = "GUI_US/NoSuchScreen";
  const int goldBefore = std::stoi(Gold());
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(stage.main->IsTopForm(Forms::WinView));
  WaitForButtons();
  // Level 4 fills the weapon-unlock bar: its offer is declined first.
  if (stage.main->IsTopForm(Forms::WeaponUnlockView)) ASSERT_TRUE(Tap(Forms::WeaponUnlockView, "Btn_Next"));
  ASSERT_TRUE(Tap(Forms::WinView, "Btn_Back"));
  WaitForFlyIn();
  EXPECT_EQ(std::stoi(Gold()) - goldBefore, static_cast<int>(Struct_Level::Row(3)->gold));
  EXPECT_EQ(PlayerData::Instance().my_GameData.NowLevel, 5);
}

struct LeaveDuringFillCase {
  const char* name;
  ScriptedPreset host;
  int levelAfter;  // NowLevel once everything has landed
};

class WinViewLeavingDuringTheFill : public WinViewTest, public ::testing::WithParamInterface<LeaveDuringFillCase> {};

// Level 4's unlock bar fills for a second after the screen opens; the
// multiplier button works from the start. Tapped in that second, the screen
// is leaving (or waiting on its advert) when the bar fills: the offer must
// not open, or its own advert would raise the level a second time.
TEST_P(WinViewLeavingDuringTheFill, TheOfferStaysShutAndTheLevelRisesOnce) {
  const LeaveDuringFillCase& c = GetParam();
  Start(c.host, 4);
  // Starting the next level takes the screens away: read them through a handle.
  eng::Ref<MainFormLayer> layer(stage.main);
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Tap(Forms::WinView, "Btn_5Reward"));
  Seconds(WeaponUnlock::kFillTime + 0.2f);
  EXPECT_FALSE(stage.main->IsFormActive(Forms::WeaponUnlockView));
  WaitForButtons();
  WaitForFlyIn();
  // An empty handle means the layer has gone, and the offer with it, so that passes too. While the
  // layer stands, the form itself is asked.
  EXPECT_FALSE(layer && layer->IsFormActive(Forms::WeaponUnlockView));
  EXPECT_EQ(PlayerData::Instance().my_GameData.NowLevel, c.levelAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, WinViewLeavingDuringTheFill,
                         ::testing::Values(LeaveDuringFillCase{"AdvertWatched", ScriptedPreset::Success, 5},
                                           LeaveDuringFillCase{"AdvertStillShowing", ScriptedPreset::Silent, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a way out tapped the bar opens the offer as before.
TEST_F(WinViewTest, AFullUnlockBarOpensTheOfferOnce) {
  Start(ScriptedPreset::Success, 4);
  ASSERT_NE(Open(), nullptr);
  Seconds(WeaponUnlock::kFillTime + 0.2f);
  EXPECT_TRUE(stage.main->IsTopForm(Forms::WeaponUnlockView));
}

TEST_F(WinViewTest, TheChineseBuildShowsChineseCaptions) {
  StartInLanguage(Language::CN2);
  Start(ScriptedPreset::Success);
  ASSERT_NE(Open(), nullptr);
  auto caption = [&](const char* path) {
    return view->transform()->Find(path)->gameObject()->GetComponent<eng::Text>()->text();
  };
  EXPECT_EQ(caption("Celebration/Banner/Text"), "胜利!");
  EXPECT_EQ(caption("Btn_Back/Label"), "领取");
  EXPECT_EQ(caption("Btn_Next/Label"), "下一关");
  EXPECT_EQ(view->levelText->text(), "LEVEL 1");
}

TEST_F(WinViewTest, LargeAmountsAreShortened) {
  Start(ScriptedPreset::Success);
  status->reward_Gold = 12345;
  ASSERT_NE(Open(), nullptr);
  // 12345 + 200 for the level = 12545, shown in thousands with one decimal.
  EXPECT_EQ(view->getGoldText->text(), "+12.5K");
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

// Pictures of the end screens at 1280x720 for a person to look at: a whole
// run of level 1 that ends in a win or a hostage shot, drawn offscreen.
// Only with QB_PICTURES set to the folder they go in.
struct EndPicture {
  const char* file;
  bool win;
  int failuresBefore;
  const char* lang = "US";
};

class EndScreenPicture : public ::testing::TestWithParam<EndPicture> {};

TEST_P(EndScreenPicture, DrawsTheScreenOverTheLevel) {
  const char* folder = std::getenv("QB_PICTURES");
  if (!folder) GTEST_SKIP() << "set QB_PICTURES to a folder to draw the end screens";
  // The last argument 0 keeps a driver that is already set. This comes before GameRunner is built,
  // as SDL reads the variable when its video starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const EndPicture& p = GetParam();
  constexpr int kEndAt = 150;
  // 150 + 60 * 5 = 450, so the run goes on for 300 frames after the level is ended and the end
  // screen has time to play in.
  ProgramOptions o = test::HeadlessRunOptions(kEndAt + 60 * 5, 1, std::string("pictures-") + p.file);
  o.windowWidth = 1280;
  o.windowHeight = 720;
  o.screenshot = std::string(folder) + "/" + p.file;
  o.lang = p.lang;
  GameRunner runner(o);
  runner.SetFrameHook([&](int frame) {
    if (frame != kEndAt) return;
    GameMgr* game = GameMgr::Instance();
    if (p.win) {
      // Set before the notification, since the win screen fixes its amounts on opening. With no
      // player or status the picture is still drawn, without the 50.
      if (game->player && game->player->my_StatusInfo) game->player->my_StatusInfo->reward_Gold = 50;
      NotificationMgr::Instance().PostNotification(Notifications::GameWin);
    } else {
      game->failType = FailType::PlayerKillHostage;
      game->failCount = p.failuresBefore;
      NotificationMgr::Instance().PostNotification(Notifications::GameOver);
    }
  });
  ASSERT_EQ(runner.Run(), 0);
  const nlohmann::json summary = nlohmann::json::parse(runner.SummaryLine());
  // Runs before the expectations, so the data folder goes even when they fail; a run that returns
  // non-zero stops at the assertion above and leaves it.
  std::filesystem::remove_all(o.dataDir);
  EXPECT_EQ(summary["forms"]["main"], nlohmann::json::array({p.win ? Forms::WinView : Forms::FailView}));
  EXPECT_TRUE(std::filesystem::exists(o.screenshot));
}

INSTANTIATE_TEST_SUITE_P(Shots, EndScreenPicture,
                         ::testing::Values(EndPicture{"win.png", true, 0}, EndPicture{"fail.png", false, 0},
                                           EndPicture{"fail-skip.png", false, 2},
                                           EndPicture{"win-cn2.png", true, 0, "CN2"}),
                         [](const auto& info) {
                           // Test names may hold just letters, digits and underscores, so the name
                           // stops at the first dot and drops the hyphens: fail-skip.png becomes
                           // failskip. Names must still differ after that.
                           std::string name;
                           for (const char* c = info.param.file; *c && *c != '.'; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
}  // namespace qb
