/*
 * Checks the soldier's health and rewards through hits, armour, death, revival and prizes. The
 * tests act by calling PlayerGetHit or by posting notifications, and read the outcome from the
 * status fields, the counts in the log, the health fractions sent with SetPlayerHP and the revive
 * screens open. The skin table and the chosen skin must be set before the soldier is created,
 * because his health is taken from them each time the component is enabled.
 */
#include "game/player/PlayerStatusInfo.h"
#include "tests/game/player/PlayerTestSupport.h"

#include "game/core/events/Forms.h"
#include "game/core/services/StateTool.h"
#include "game/core/services/TimeScaleMgr.h"
#include "game/player/PlayerState.h"

#include "engine/core/Log.h"
#include "engine/core/Summary.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTweens.h"

namespace qb {
namespace {

// The soldier alone, with two skins (60 and 80 health) and a revive screen
// to be asked for.
class HealthTest : public test::PlayerTest {
 protected:
  void SetUp() override {
    // Only the fields this program registers: an earlier run's fields may
    // name a runner that is gone.
    eng::Summary::Clear();
    PlayerTest::SetUp();
    // Registered so that a death has a revive screen to open, which ReviveScreens then counts.
    stage.main->RegisterForm(Forms::ReviveView, std::string("GUI_US/") + Forms::ReviveView);
    // Row 0 gives 60 health and row 1 gives 80. With skin 1 chosen below, the tests start at 80
    // unless they switch skins.
    ParseTableText<Struct_Skin>("0#A#0#60#1#0,0,0#0,0,0#SkinA#\n1#B#0#80#1#0,0,0#0,0,0#SkinB#\n");
    PlayerData::Instance().my_GameData.NowSkinId = 1;
    game = GameMgr::Instance();
    log.Watch({Notifications::ArmorGetHitt, Notifications::PlayerGetHit, Notifications::PlayerDead});
    NotificationMgr::Instance().RegisterNotification(
        Notifications::SetPlayerHP, NotificationDelegate(this, "hp", [this](NotificationArgs* args) {
          // A post without arguments is kept as -1, which cannot be mistaken for a fraction of
          // health.
          fractions.push_back(args ? args->Param<float>(0) : -1.0f);
        }));
    soldier = eng::Instantiate(eng::Resources::Load<eng::GameObject>("Prefabs/Player/Soldier"));
    status = soldier->GetComponent<PlayerStatusInfo>();
    player = soldier->GetComponent<PlayerController>();
  }
  // The handler captures the fixture, so it has to be unregistered before the fixture goes; the
  // owner and the name identify it, and the function may be empty. The time scale is reset here as
  // well, since a failed ASSERT leaves a test early, with slow motion still on.
  void TearDown() override {
    NotificationMgr::Instance().UnRegisterNotification(NotificationDelegate(this, "hp", {}));
    TimeScaleMgr::SetTimeScaleNormal();
    PlayerTest::TearDown();
  }

  // Counts the screens instead of asking whether one is open, so a screen opened twice by one
  // death would show.
  int ReviveScreens() const {
    int n = 0;
    for (const std::string& name : OpenForms()) n += name == Forms::ReviveView;
    return n;
  }

  test::PostLog log;
  std::vector<float> fractions;
};

TEST_F(HealthTest, EachEnableStartsAtTheSkinsFullHealthUnlessTheSceneKeepsItsOwn) {
  EXPECT_FLOAT_EQ(status->playerMaxHp, 80.0f);
  EXPECT_FLOAT_EQ(status->playerCurrentHP, 80.0f);
  EXPECT_EQ(status->playerState, PlayerState::STAY);

  status->PlayerGetHit(30);
  status->reward_Gold = 5;
  status->reward_Treasure = 1;
  PlayerData::Instance().my_GameData.NowSkinId = 0;
  // Switching the component off and on runs its enable again. That takes the new skin's 60,
  // refills the health lost to the hit and clears the rewards gathered so far.
  status->set_enabled(false);
  status->set_enabled(true);
  EXPECT_FLOAT_EQ(status->playerMaxHp, 60.0f);
  EXPECT_FLOAT_EQ(status->playerCurrentHP, 60.0f);
  EXPECT_EQ(status->reward_Gold, 0u);
  EXPECT_EQ(status->reward_Treasure, 0);

  // With debug set, the enable leaves the maximum at 500 instead of taking the skin's 60, and
  // still fills the current health up to it.
  status->debug = true;
  status->playerMaxHp = 500;
  status->set_enabled(false);
  status->set_enabled(true);
  EXPECT_FLOAT_EQ(status->playerMaxHp, 500.0f);
  EXPECT_FLOAT_EQ(status->playerCurrentHP, 500.0f);

  // Three enables, one handler: a treasure counts once.
  NotificationMgr::Instance().PostNotification(Notifications::GetTreasure);
  EXPECT_EQ(status->reward_Treasure, 1);
  // A disabled component no longer listens, so this second treasure is not counted.
  status->set_enabled(false);
  NotificationMgr::Instance().PostNotification(Notifications::GetTreasure);
  EXPECT_EQ(status->reward_Treasure, 1);
}

// Armour is counted in hits, not in points of damage: hits of 1, 40 and 100000000 each use up one
// piece, taking 3 to 0. Such hits post ArmorGetHitt alone and send no health fraction.
TEST_F(HealthTest, ArmourTakesWholeHitsOfAnySizeBeforeHealth) {
  status->armorNum = 3;
  for (float damage : {1.0f, 40.0f, 100000000.0f}) status->PlayerGetHit(damage);
  EXPECT_EQ(status->armorNum, 0);
  EXPECT_FLOAT_EQ(status->playerCurrentHP, 80.0f);
  EXPECT_TRUE(status->playerAlive);
  EXPECT_EQ(log.count[Notifications::ArmorGetHitt], 3);
  EXPECT_EQ(log.count[Notifications::PlayerGetHit], 0);
  EXPECT_TRUE(fractions.empty());

  // With the armour gone the hit reaches health: 80 - 20 = 60, and the fraction sent is 60 / 80 =
  // 0.75.
  status->PlayerGetHit(20);
  EXPECT_FLOAT_EQ(status->playerCurrentHP, 60.0f);
  EXPECT_EQ(log.count[Notifications::ArmorGetHitt], 3);
  EXPECT_EQ(log.count[Notifications::PlayerGetHit], 1);
  ASSERT_EQ(fractions.size(), 1u);
  EXPECT_FLOAT_EQ(fractions[0], 0.75f);
  status->armorNum = 2;
  const nlohmann::json summary = eng::Summary::Build()["player"];
  EXPECT_EQ(summary["health"], 60.0);
  EXPECT_EQ(summary["armour"], 2);
  EXPECT_EQ(summary["deaths"], 0);
}

TEST_F(HealthTest, HealthAtZeroIsOneDeathAndAHitWhileDeadDoesNothing) {
  // A different reason is set first, so that the later check shows the death itself wrote
  // PlayerDie.
  game->failType = FailType::PlayerKillHostage;
  status->PlayerGetHit(50);
  EXPECT_TRUE(status->playerAlive);
  EXPECT_EQ(log.count[Notifications::PlayerDead], 0);

  // The first hit left 30, and this one is far larger; health stops at 0 instead of going
  // negative. The fatal hit still counts as a hit, which makes two PlayerGetHit posts.
  status->PlayerGetHit(9999);  // a dog's bite
  EXPECT_FLOAT_EQ(status->playerCurrentHP, 0.0f);
  EXPECT_FALSE(status->playerAlive);
  EXPECT_EQ(game->failType, FailType::PlayerDie);
  EXPECT_EQ(log.count[Notifications::PlayerDead], 1);
  EXPECT_EQ(log.count[Notifications::PlayerGetHit], 2);
  EXPECT_EQ(ReviveScreens(), 1);
  EXPECT_EQ(fractions.back(), 0.0f);

  // Hits on a dead soldier are dropped before anything is posted, so neither the counts nor the
  // revive screen change.
  for (int k = 0; k < 3; ++k) status->PlayerGetHit(10);
  EXPECT_FLOAT_EQ(status->playerCurrentHP, 0.0f);
  EXPECT_EQ(log.count[Notifications::PlayerDead], 1);
  EXPECT_EQ(log.count[Notifications::PlayerGetHit], 2);
  EXPECT_EQ(ReviveScreens(), 1);
  const nlohmann::json summary = eng::Summary::Build()["player"];
  EXPECT_EQ(summary["health"], 0.0);
  EXPECT_EQ(summary["deaths"], 1);
  EXPECT_EQ(summary["alive"], false);
}

TEST_F(HealthTest, TheRevivedSoldierIsUntouchableForThreeSecondsOfRealTime) {
  // Set by hand so that the revival has something to clear; the state added next is there to show
  // that it outlasts death and revival.
  status->isStopAction = true;
  StateTool::AddState(status->playerState, PlayerState::SEARCH_ROAD);
  status->PlayerGetHit(100);
  ASSERT_EQ(ReviveScreens(), 1);

  NotificationMgr::Instance().PostNotification(Notifications::PlayerBackAlive);
  EXPECT_TRUE(status->playerAlive);
  EXPECT_FALSE(status->isStopAction);
  EXPECT_FLOAT_EQ(status->playerCurrentHP, 80.0f);
  EXPECT_EQ(fractions.back(), 1.0f);
  EXPECT_EQ(ReviveScreens(), 0);
  EXPECT_TRUE(StateTool::CompareState(status->playerState, PlayerState::SEARCH_ROAD));

  // Slow motion must not stretch the grace: 2.9 s of real time is 0.29 s of
  // game time at 0.1.
  TimeScaleMgr::SetTimeScale(0.1f);
  engine.RunFrames(174);
  status->PlayerGetHit(9999);
  EXPECT_FLOAT_EQ(status->playerCurrentHP, 80.0f);
  EXPECT_EQ(log.count[Notifications::PlayerGetHit], 1);
  EXPECT_TRUE(status->backAlive);

  // 174 + 12 = 186 frames are 3.1 s of real time, just past the three seconds. On game time only
  // 0.31 s would have gone by and the grace would still hold.
  engine.RunFrames(12);
  EXPECT_FALSE(status->backAlive);
  status->PlayerGetHit(30);
  EXPECT_FLOAT_EQ(status->playerCurrentHP, 50.0f);

  // 50 health against 60 is a second death, counted and announced like the first. The first revive
  // screen closed at the revival, so one is open again.
  status->PlayerGetHit(60);
  EXPECT_EQ(status->deaths(), 2);
  EXPECT_EQ(log.count[Notifications::PlayerDead], 2);
  EXPECT_EQ(ReviveScreens(), 1);
}

TEST_F(HealthTest, AMedicBoxHealsToFull) {
  status->PlayerGetHit(70);
  NotificationMgr::Instance().PostNotification(Notifications::GetMedicBox);
  EXPECT_FLOAT_EQ(status->playerCurrentHP, 80.0f);
  EXPECT_EQ(fractions.back(), 1.0f);
}

TEST_F(HealthTest, TheKeyQDealsFiftyAndTheControllersHitFlagPassesItsDamage) {
  eng::InputState input;
  eng::ScriptedInput script;
  eng::InputScope scope{input};
  engine.AddHook(eng::FramePhase::Input, [&] { script.BeginFrame(input, 1.0f / 60); });
  script.KeyPress(2, eng::KeyCode::Q);
  engine.RunFrames(5);
  // One press is one blow: 80 - 50 = 30. A second one in the remaining frames would have left him
  // at 0.
  EXPECT_FLOAT_EQ(status->playerCurrentHP, 30.0f);

  // The damage has to be set before the flag is checked, since the call carries only the state: 30
  // - 12 = 18.
  player->getDamage = 12;
  player->CkeckPlayerState(PlayerState::GETHIT);
  EXPECT_FLOAT_EQ(status->playerCurrentHP, 18.0f);
}

TEST_F(HealthTest, DisablingTheSoldiersHealthKillsOnlyItsOwnTweens) {
  float own = 0, other = 0;
  // The target is what ties a tween to the component. Disabling the component kills the tweens
  // aimed at it, while the one without a target runs on.
  eng::Tween mine = eng::DOValue(0, 1, 5, [&](float v) { own = v; }).SetTarget(status);
  eng::Tween hud = eng::DOValue(0, 1, 5, [&](float v) { other = v; });
  engine.RunFrames(3);
  status->set_enabled(false);
  EXPECT_FALSE(mine.IsActive());
  EXPECT_TRUE(hud.IsActive());
  const float before = other;
  engine.RunFrames(3);
  EXPECT_GT(other, before);
  EXPECT_LT(own, 0.1f);
}

// The whole state word is compared, so while the skill runs the walking state must be gone, and
// the skill's end must bring it back.
TEST_F(HealthTest, TheSkillAndTheLevelsEndSetTheStateWord) {
  status->playerState = PlayerState::SEARCH_ROAD;
  NotificationMgr::Instance().PostNotification(Notifications::Start_Skill_LockAndKill);
  EXPECT_EQ(status->playerState, PlayerState::SKILL_LOCKANDKILL);
  NotificationMgr::Instance().PostNotification(Notifications::End_Skill_LockAndKill);
  EXPECT_EQ(status->playerState, PlayerState::SEARCH_ROAD);
  NotificationMgr::Instance().PostNotification(Notifications::GameBack);
  EXPECT_EQ(status->playerState, 0);
  EXPECT_TRUE(status->isStopAction);
}

// The text is a list of name and amount pairs. An unknown name is passed over together with its
// amount, without an error, but a name lacking its amount spoils the whole text: "Gold,1,Diamond"
// adds not even the one gold.
TEST_F(HealthTest, PrizeRewardsAddUpByNameAndBadTextAddsNothing) {
  struct Case {
    const char* text;
    std::uint32_t gold, diamond;
    bool error;
  };
  for (const Case& c : {Case{"Gold,100,Diamond,2", 100, 2, false}, Case{"Ruby,5,Gold,7", 7, 0, false},
                        Case{"Gold", 0, 0, true}, Case{"", 0, 0, true}, Case{"Gold,1,Diamond", 0, 0, true}}) {
    SCOPED_TRACE(c.text);
    status->reward_Gold = 0;
    status->reward_Diamond = 0;
    // A new capture for each case keeps an error logged by one text from counting for the next.
    eng::LogCapture capture;
    NotificationMgr::Instance().PostNotificationWithArgs(Notifications::GetReward, std::string(c.text));
    EXPECT_EQ(status->reward_Gold, c.gold);
    EXPECT_EQ(status->reward_Diamond, c.diamond);
    EXPECT_EQ(capture.Contains(eng::LogLevel::Error, "配置表数据不正确"), c.error);
  }
  NotificationMgr::Instance().PostNotification(Notifications::GetTreasure);
  EXPECT_EQ(status->reward_Treasure, 1);
}

}  // namespace
}  // namespace qb
