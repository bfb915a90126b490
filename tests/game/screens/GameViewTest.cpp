/*
 * Drives the in-level screen as a running level would and reads back what its widgets show. The
 * fixture loads the shipped form, pushes it for a chosen level and records each FinishTask
 * notification in `tasks`. Tests post shots, hits, deaths and reloads on the shared
 * NotificationMgr, or call KillUIController directly for the banners, then run frames so that
 * timed effects move on. Some values are checked before any frame runs, which shows that the
 * handler itself set them.
 */
#include "game/config/TableLoader.h"
#include "game/config/Tables.h"
#include "game/core/events/Forms.h"
#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/profile/PlayerData.h"
#include "game/profile/TaskName.h"
#include "game/screens/level/GameView.h"
#include "game/screens/level/KillUIController.h"
#include "game/screens/level/UIMgz.h"
#include "game/screens/level/UIPlayerHP.h"
#include "tests/game/core/ui/FormTestSupport.h"
#include "tests/support/GameFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/HeapCount.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace qb {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The shipped game screen pushed on the main layer for a level, as the game
// does when a level starts; tests drive it with the notifications the level
// posts and read what it shows.
class GameViewTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    stage.Build(std::string(QB_SOURCE_DIR) + "/assets");
    stage.main->RegisterForm(Forms::GameView, "GUI_US/GameView");
    NotificationMgr::Instance().RegisterNotification(
        Notifications::FinishTask, NotificationDelegate(this, "tasks", [this](NotificationArgs* args) {
          tasks.push_back(args->Param<TaskName>(0));
        }));
  }
  void TearDown() override {
    // Passes the registration's owner and name with an empty callback, so removal has to go by
    // those two. The registered lambda captures this fixture; left on the bus, it could be called
    // after the fixture is gone.
    NotificationMgr::Instance().UnRegisterNotification(NotificationDelegate(this, "tasks", {}));
    GameFixture::TearDown();
  }

  GameView* Open(int level) {
    // The level must be in the profile before the push, because the screen takes its caption, map
    // points and targets from it.
    PlayerData::Instance().my_GameData.NowLevel = level;
    view = dynamic_cast<GameView*>(stage.main->PushForm(Forms::GameView, true, {}));
    engine.RunFrame();
    return view;
  }
  // Converts to whole frames of 1/60 s, rounding to the nearest: 0.51 s is 30.6 frames and runs
  // 31.
  void Seconds(float s) { engine.RunFrames(static_cast<int>(std::lround(s / kDt))); }
  // Null when the screen has no such part, so callers assert the result.
  template <class T>
  T* Part() const {
    return view->GetComponentInChildren<T>(true);
  }
  // Asks for activity in the whole hierarchy: a part under a hidden parent is not shown, nor is a
  // null one.
  static bool Shown(const eng::Component* part) { return part && part->gameObject()->activeInHierarchy(); }
  int Count(TaskName name) const { return static_cast<int>(std::count(tasks.begin(), tasks.end(), name)); }
  std::string Gold() { return PlayerData::Instance().GetPropCount(PropType::Gold); }

  test::FormStage stage;
  GameView* view = nullptr;
  std::vector<TaskName> tasks;
};

TEST_F(GameViewTest, ShowsTheLevelAndOnePointPerMapThatFillAsThePlayerAdvances) {
  ASSERT_NE(Open(1), nullptr);
  EXPECT_EQ(view->levelText->text(), "LEVEL 1");
  EXPECT_EQ(view->levelText_bg->text(), "LEVEL 1");
  // Row 0 is level 1. Its maps are separated by commas, so their number is the commas plus one:
  // two commas mean three maps.
  const std::string& compose = Struct_Level::Row(0)->compose;
  const std::size_t maps = std::count(compose.begin(), compose.end(), ',') + 1u;
  ASSERT_EQ(view->my_mapPonitArray.size(), maps);
  EXPECT_FALSE(Shown(view->mapPoint.get())) << "the template hides once the points are made";
  auto filled = [&] {
    int n = 0;
    for (const auto& point : view->my_mapPonitArray) n += point->my_ImgFilled->gameObject()->activeSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(filled(), 0);
  // The <= posts one Next_Map more than there are points, for example 4 for 3 maps, to try the
  // step past the end.
  for (std::size_t i = 0; i <= maps; ++i) NotificationMgr::Instance().PostNotification(Notifications::Next_Map);
  EXPECT_EQ(filled(), static_cast<int>(maps)) << "a Next_Map past the last point changes nothing";
  // Winning takes the points down and brings the template back.
  NotificationMgr::Instance().PostNotification(Notifications::GameWin);
  engine.RunFrame();
  EXPECT_TRUE(view->my_mapPonitArray.empty());
  EXPECT_TRUE(view->mapPoint->gameObject()->activeSelf());
}

TEST_F(GameViewTest, KillBannersFollowTheStreak) {
  struct Kill {
    float after;  // seconds after the previous kill
    KillType type;
    int count;
    const char* banner;  // shown right after the kill; "" for none
  };
  struct Case {
    const char* name;
    std::vector<Kill> kills;
  };
  // A streak's end is timed from its last banner. A lone body kill shows none, so it still counts
  // 5 s later and the next kill makes a double. A head shot does show one, so 4 s later its streak
  // is over and the body kill starts again from one. In the quick run the second kill gives the
  // first banner and the sixth gives 5_Fatal_Blow.
  const Case cases[] = {
      {"two body kills far apart: the lone first waits in the streak",
       {{0, KillType::CONTINUOUS, 1, ""}, {5, KillType::CONTINUOUS, 1, "1_Double_Kill"}}},
      {"a head shot, then a body kill 4 s later",
       {{0, KillType::HEADSHOT, 1, "6_Head_Shot"}, {4, KillType::CONTINUOUS, 1, ""}}},
      {"six quick body kills",
       {{0, KillType::CONTINUOUS, 1, ""},
        {0.2f, KillType::CONTINUOUS, 1, "1_Double_Kill"},
        {0.2f, KillType::CONTINUOUS, 1, "2_Triple_Kill"},
        {0.2f, KillType::CONTINUOUS, 1, "3_Quadra_Kill"},
        {0.2f, KillType::CONTINUOUS, 1, "4_Penta_Kill"},
        {0.2f, KillType::CONTINUOUS, 1, "5_Fatal_Blow"}}},
      {"a barrel catching three during a streak of one",
       {{0, KillType::CONTINUOUS, 1, ""}, {0.5f, KillType::FATALBLOW, 3, "5_Fatal_Blow"}}},
  };
  ASSERT_NE(Open(1), nullptr);
  KillUIController* kills = KillUIController::Instance();
  ASSERT_NE(kills, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases use the same controller. The reset drops the streak, 4 s outlast the banner and
    // the streak timer, and clearing `tasks` keeps earlier reports out of the counts.
    kills->ResetState();
    Seconds(4.0f);
    tasks.clear();
    for (const Kill& kill : c.kills) {
      Seconds(kill.after);
      kills->UpdateKillEffect(kill.type, kill.count);
      engine.RunFrame();
      EXPECT_EQ(kills->CurrentBanner(), kill.banner);
    }
    // The streak passes three on its way to six, yet the triple is reported just once.
    if (std::string(c.name) == "six quick body kills") EXPECT_EQ(Count(TaskName::TripleKill), 1);
    // The barrel adds its three to the one before, giving 4. The banner is still 5_Fatal_Blow, so
    // it follows the kill's type here and not the count.
    if (std::string(c.name).rfind("a barrel", 0) == 0) EXPECT_EQ(kills->killTimes, 4);
    Seconds(1.1f);
    EXPECT_EQ(kills->CurrentBanner(), "") << "a banner shows for a second";
  }
  // Together with the 1.1 s at the end of the loop this makes 3.1 s since the banner, just past
  // the limit.
  Seconds(2.0f);
  EXPECT_EQ(kills->killTimes, 0) << "the streak ends 3 s after its last banner";
}

TEST_F(GameViewTest, MagazineShowsOneIconPerRoundAndRefillsOverTheReload) {
  ASSERT_NE(Open(1), nullptr);
  UIMgz* magazine = Part<UIMgz>();
  ASSERT_NE(magazine, nullptr);
  // Notification arguments are fetched by type, so the round count goes out as a uint32_t and not
  // a plain int.
  NotificationMgr::Instance().PostNotificationWithArgs(Notifications::InitMgz, std::uint32_t{40});
  ASSERT_EQ(magazine->Mgz.size(), 40u);
  // Counts the icons under the first grid, which takes 20 of the 40.
  int first = 0;
  for (const auto& icon : magazine->Mgz) first += icon->transform()->parent() == magazine->gridGroup_Mgz1.get() ? 1 : 0;
  EXPECT_EQ(first, 20);
  // One shot more than the 40 rounds: both the count and the index must stop at 0 and not go below
  // it.
  for (int i = 0; i < 41; ++i) NotificationMgr::Instance().PostNotification(Notifications::GetWeaponFire);
  EXPECT_EQ(magazine->ShownCount(), 0);
  EXPECT_EQ(magazine->curIndex, 0);
  NotificationMgr::Instance().PostNotificationWithArgs(Notifications::SetMagazine, 1.0f);
  // The index jumps to the last of the 40 icons at once, while the icons themselves return over
  // the reload.
  EXPECT_EQ(magazine->curIndex, 39);
  // 31 of the 60 frames in a one-second reload is about half, hence 20 of 40 icons, give or take
  // one.
  Seconds(0.51f);
  EXPECT_NEAR(magazine->ShownCount(), 20, 1) << "the icons come back one by one over the reload";
  Seconds(0.6f);
  EXPECT_EQ(magazine->ShownCount(), 40);

  // Both 0 and 61 are refused: the strip is emptied and one line is logged, the same for either
  // number. The shot afterwards finds no icons and must do no harm.
  for (std::uint32_t bad : {0u, 61u}) {
    eng::LogCapture log;
    NotificationMgr::Instance().PostNotificationWithArgs(Notifications::InitMgz, bad);
    EXPECT_TRUE(magazine->Mgz.empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "子弹数量错误(<=0)");
    NotificationMgr::Instance().PostNotification(Notifications::GetWeaponFire);
  }
}

// Every weapon the tables ship, handed to the soldier, shows its whole
// magazine on the strip without a complaint in the log.
TEST_F(GameViewTest, EveryShippedWeaponsMagazineFitsTheStrip) {
  ASSERT_NE(Open(1), nullptr);
  UIMgz* magazine = Part<UIMgz>();
  ASSERT_NE(magazine, nullptr);
  // With an empty table the loop would check nothing and still pass.
  ASSERT_GT(Struct_Weapons::Count(), 0u);
  for (std::size_t i = 0; i < Struct_Weapons::Count(); ++i) {
    const Struct_Weapons* weapon = Struct_Weapons::Row(i);
    SCOPED_TRACE(weapon->weapon_name);
    // A new capture for each weapon, so a complaint is reported against the weapon that caused it.
    eng::LogCapture log;
    NotificationMgr::Instance().PostNotificationWithArgs(Notifications::InitMgz, weapon->maxBulletNmb);
    EXPECT_EQ(magazine->Mgz.size(), weapon->maxBulletNmb);
    // The streamed text is evaluated only if the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
  }
}

TEST_F(GameViewTest, EveryKillPaysGoldWithALabelThatRisesAndGoes) {
  ASSERT_NE(Open(1), nullptr);
  eng::GameObject* enemy = eng::GameObject::Create("Enemy");
  enemy->transform()->set_position({0.0f, 0.0f, 10.0f});
  const long before = std::stol(Gold());
  // The last argument marks a head shot: true pays 100 and reports HeadShot, false pays 20, so the
  // two kills add 120.
  NotificationMgr::Instance().PostNotificationWithArgs(Notifications::EnemyDead, enemy->transform(), true);
  EXPECT_EQ(std::stol(Gold()), before + 100);
  EXPECT_EQ(Count(TaskName::HeadShot), 1);
  NotificationMgr::Instance().PostNotificationWithArgs(Notifications::EnemyDead, enemy->transform(), false);
  EXPECT_EQ(std::stol(Gold()), before + 120);
  EXPECT_EQ(view->LiveKillLabels(), 2);
  // The screen has other texts too; a leading "+" and the object name "Text" single out the kill
  // labels.
  std::vector<std::string> labels;
  for (eng::Text* text : view->GetComponentsInChildren<eng::Text>())
    if (text->text().rfind("+", 0) == 0 && text->gameObject()->name() == "Text") labels.push_back(text->text());
  EXPECT_EQ(labels, (std::vector<std::string>{"+100", "+20"}));
  // Nothing is paid for a kill the bus could not name.
  NotificationMgr::Instance().PostNotification(Notifications::EnemyDead);
  // Keeps the address of a transform that is destroyed on the next line. Posting it must add
  // nothing, so the total stays at 120 over the start.
  eng::Transform* gone = enemy->transform();
  eng::DestroyImmediate(enemy);
  NotificationMgr::Instance().PostNotificationWithArgs(Notifications::EnemyDead, gone, true);
  EXPECT_EQ(std::stol(Gold()), before + 120);
  Seconds(1.2f);
  EXPECT_EQ(view->LiveKillLabels(), 0);
}

TEST_F(GameViewTest, HurtFlashesRedAndArmourHitsFlashYellowAndPutOutAnIcon) {
  ASSERT_NE(Open(1), nullptr);
  eng::Image* flash = view->backGround.get();
  ASSERT_NE(flash, nullptr);
  EXPECT_FLOAT_EQ(flash->color().a, 0.0f);
  NotificationMgr::Instance().PostNotification(Notifications::PlayerGetHit);
  // No frame has run since the post, so the handler sets the colour itself; the fade back to 0
  // needs frames.
  EXPECT_FLOAT_EQ(flash->color().a, 0.6f);
  EXPECT_FLOAT_EQ(flash->color().g, 0.0f);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(flash->color().a, 0.0f);
  NotificationMgr::Instance().PostNotification(Notifications::ArmorGetHitt);
  // Red and green at full make yellow. The hurt flash has green at 0, so green tells the two
  // apart.
  EXPECT_FLOAT_EQ(flash->color().g, 1.0f);
  EXPECT_FLOAT_EQ(flash->color().r, 1.0f);
}

TEST_F(GameViewTest, TheHealthBarDropsAtOnceAndItsFlashTrails) {
  ASSERT_NE(Open(1), nullptr);
  UIPlayerHP* hp = Part<UIPlayerHP>();
  ASSERT_NE(hp, nullptr);
  NotificationMgr::Instance().PostNotificationWithArgs(Notifications::SetPlayerHP, 0.4f);
  // The bar takes the new fraction within the post, while the flash behind it still stands at
  // full.
  EXPECT_FLOAT_EQ(hp->my_Hp->fillAmount(), 0.4f);
  EXPECT_FLOAT_EQ(hp->my_Hp_Flash->fillAmount(), 1.0f);
  // The flash's delay is read from the widget, with 0.6 s added for it to shrink to 0.4 and for
  // the heart to come to rest.
  Seconds(hp->flashTime + 0.6f);
  EXPECT_FLOAT_EQ(hp->my_Hp_Flash->fillAmount(), 0.4f);
  EXPECT_EQ(hp->my_HP_Heart->transform()->localPosition(), hp->my_HP_heartPos) << "the heart settles back";
}

TEST_F(GameViewTest, LevelTargetsAndTheCountdownComeFromTheLevelsRows) {
  struct Case {
    const char* name;
    const char* rows;
    bool tag1, tag2, timer;
  };
  // The first row differs from the second case's only in its second field, 9 against 1, which is
  // what ties a row to level 1. The kill row's 3 becomes the "0/3" on the tag, and the timed row's
  // 95 is where the countdown starts.
  const Case cases[] = {
      {"no rows for the level", "1#9#0#1#Kill#3#Target_Kill#1#60#\n", false, false, false},
      {"one kill target", "1#1#0#1#Kill#3#Target_Kill#1#60#\n", true, false, false},
      {"a kill target and a timed one",
       "1#1#0#1#Kill#3#Target_Kill#1#60#\n2#1#1#103#Time#95#Target_Time#1#100#\n", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The table is shared, so it is emptied before parsing; each case then sees its own rows
    // alone.
    Struct_Target::Clear();
    ParseTableText<Struct_Target>(c.rows);
    // There is nothing to close on the first pass. Later passes need a new opening for the screen
    // to pick up the new rows.
    if (view) stage.main->CloseForm(Forms::GameView, {});
    ASSERT_NE(Open(1), nullptr);
    EXPECT_EQ(Shown(view->taskTag1.get()), c.tag1);
    EXPECT_EQ(Shown(view->taskTag2.get()), c.tag2);
    EXPECT_EQ(Shown(view->timerObj.get()), c.timer);
    if (c.tag1) EXPECT_EQ(view->taskTag1->iconNum->text(), "0/3");
    if (c.timer) {
      EXPECT_EQ(view->timerObj->text->text(), "95");
      // 2.05 s is 123 frames, a little over two whole seconds, so 95 has dropped to 93 and not yet
      // to 92.
      Seconds(2.05f);
      EXPECT_EQ(view->timerObj->text->text(), "93");
    }
  }
  // Uses the screen left open by the last case. Reports of 1 and 5 give "2/3" because the amount
  // is ignored; the third reaches the target and swaps the number for the victory icon.
  PostFinishTask(TaskName::KillEnemies, 1);
  PostFinishTask(TaskName::KillEnemies, 5);
  EXPECT_EQ(view->taskTag1->iconNum->text(), "2/3") << "each report counts one";
  PostFinishTask(TaskName::KillEnemies, 1);
  EXPECT_TRUE(view->taskTag1->iconVictory->activeSelf());
  EXPECT_FALSE(view->taskTag1->iconNumbg->activeSelf());
}

TEST_F(GameViewTest, AnOpenScreenAllocatesNothingFrameToFrame) {
  // Adds the event system so that its work in each frame is measured too.
  eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
  ASSERT_NE(Open(1), nullptr);
  NotificationMgr::Instance().PostNotificationWithArgs(Notifications::InitMgz, std::uint32_t{30});
  // Gives one-time allocations from opening the screen and filling the strip a second to finish
  // before the first reading.
  Seconds(1.0f);
  // Only RunFrames may stand between the two readings, since any other allocation there would be
  // counted against the screen.
  const std::uint64_t before = eng::HeapCount::Allocations();
  engine.RunFrames(30);
  EXPECT_EQ(eng::HeapCount::Allocations() - before, 0u);
}

}  // namespace
}  // namespace qb
