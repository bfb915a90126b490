#include "game/core/app/GameMgr.h"
#include "game/core/app/GameRunner.h"
#include "game/core/events/Forms.h"
#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/opponents/Boss1.h"
#include "game/opponents/Boss2.h"
#include "game/opponents/Boss3.h"
#include "game/opponents/BossDog.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include "tests/support/HeadlessRun.h"
#include "tests/support/ScreenTaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include <glm/geometric.hpp>

namespace qb {
namespace {

// A shipped boss level fought by the test's own hand: the soldier, armoured
// against every shot, bite and blast, walks to the boss's stop; there every
// escort and every dog the boss lets loose is killed as it comes, the
// grenadier is nicked now and then so it keeps throwing, and of the third
// boss's gunners one is spared. Only after `holdSeconds` does the rest die.
// Through all of it the soldier must stand at his stop until the win.
struct BossStopCase {
  int level;
  const char* boss;
};

class BossStop : public ::testing::TestWithParam<BossStopCase> {
 protected:
  static constexpr float kHoldSeconds = 25.0f;

  struct Fight {
    int wins = 0;
    int volleys = 0;
    int dogsKilled = 0;
    int kills = 0;
    bool reached = false;
    float movedBeforeWin = 0;  // the furthest the soldier got from his stop before the win
    std::vector<std::string> errors;
  };

  static bool IsBoss(const Enemy* enemy) {
    return dynamic_cast<const Boss1*>(enemy) || dynamic_cast<const Boss2*>(enemy);
  }

  static void Kill(Enemy* enemy, Fight& fight) {
    if (dynamic_cast<BossDog*>(enemy)) ++fight.dogsKilled;
    ++fight.kills;
    enemy->EnemyGetHit(1e6f, nullptr, {0, 0, 1}, 0, false);
  }

  Fight Play(int level) {
    ProgramOptions o = test::HeadlessRunOptions(60 * 150, level, "boss-stop-" + std::to_string(level));
    Fight fight;
    NotificationMgr& bus = NotificationMgr::Instance();
    float stopTime = -1;
    glm::vec3 stopAt{0.0f};
    bus.RegisterNotification(Notifications::GameStart, NotificationDelegate(this, "armour", [](NotificationArgs*) {
      if (PlayerStatusInfo* status = PlayerController::Instance()->my_StatusInfo.get()) status->armorNum = 1 << 30;
    }));
    bus.RegisterNotification(Notifications::StartBulletTime, NotificationDelegate(this, "stop", [&](NotificationArgs*) {
      fight.reached = true;
      stopTime = eng::Time::time();
      stopAt = PlayerController::Instance()->transform()->position();
    }));
    bus.RegisterNotification(Notifications::GameWin,
                             NotificationDelegate(this, "win", [&fight](NotificationArgs*) { ++fight.wins; }));
    bus.RegisterNotification(Notifications::ThrowGrenade,
                             NotificationDelegate(this, "volley", [&fight](NotificationArgs*) { ++fight.volleys; }));
    bool declined = false;
    float lastNick = -1;
    test::HeadlessRunResult result = test::RunHeadless(o, [&](GameRunner& runner, int) {
      if (!declined) declined = test::TapButton(*runner.scriptedInput(), Forms::GunPushView, "Btn_Back");
      if (stopTime < 0 || fight.wins > 0) return;
      const float now = eng::Time::time();
      fight.movedBeforeWin =
          std::max(fight.movedBeforeWin, glm::distance(PlayerController::Instance()->transform()->position(), stopAt));
      const bool finish = now - stopTime > kHoldSeconds;
      std::vector<Enemy*> alive;
      for (Enemy* enemy : eng::FindObjectsOfType<Enemy>())
        if (enemy->enemyAlive) alive.push_back(enemy);
      const auto gunners = std::count_if(alive.begin(), alive.end(),
                                         [](const Enemy* e) { return dynamic_cast<const Boss3*>(e) != nullptr; });
      bool spared = false;
      for (Enemy* enemy : alive) {
        if (!finish && IsBoss(enemy)) {
          if (dynamic_cast<Boss1*>(enemy) && now - lastNick > 2.0f) {
            lastNick = now;
            enemy->EnemyGetHit(1, nullptr, {0, 0, 1}, 0, false);
          }
          continue;
        }
        if (!finish && gunners > 0 && !spared && dynamic_cast<Boss3*>(enemy)) {
          spared = true;
          continue;
        }
        Kill(enemy, fight);
      }
    });
    EXPECT_EQ(result.exitCode, 0);
    for (const std::string& text : result.errors)
      if (text != "DoTrackEvents:No Track Url") fight.errors.push_back(text);
    for (const char* name : {"armour", "stop", "win", "volley"})
      bus.UnRegisterNotification(NotificationDelegate(this, name, {}));
    std::filesystem::remove_all(o.dataDir);
    return fight;
  }
};

TEST_P(BossStop, TheSoldierStandsAtTheBossStopUntilTheWin) {
  const Fight fight = Play(GetParam().level);
  ASSERT_TRUE(fight.reached);
  const std::string boss = GetParam().boss;
  if (boss == "Boss2") EXPECT_GE(fight.dogsKilled, 4) << "the handler let several packs loose meanwhile";
  if (boss == "Boss1") EXPECT_GE(fight.volleys, 3) << "the grenadier kept throwing meanwhile";
  EXPECT_GE(fight.kills, 4) << "the escorts and the boss died";
  EXPECT_LT(fight.movedBeforeWin, 0.01f) << "the stop opened before the boss was beaten";
  EXPECT_EQ(fight.wins, 1);
  EXPECT_EQ(fight.errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Shipped, BossStop,
                         ::testing::Values(BossStopCase{10, "Boss1"}, BossStopCase{20, "Boss2"},
                                           BossStopCase{30, "Boss3"}, BossStopCase{40, "Boss1"},
                                           BossStopCase{50, "Boss2"}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace qb

namespace qb {
namespace {

// A fresh soldier (no skin, no armour) who reaches a boss's stop and does
// nothing: the escorts, the boss's gun and its dogs or gunners must leave
// him time to find his aim. A boss level's guns fire their weapons' hardest
// items, so this is what its own hit rate and the bosses' shots are tuned
// against.
class UnattendedAtTheBoss : public ::testing::TestWithParam<int> {};

TEST_P(UnattendedAtTheBoss, TheSoldierLastsSomeSecondsAtTheStop) {
  static constexpr float kLeastSeconds = 8.0f;
  const int level = GetParam();
  ProgramOptions o = test::HeadlessRunOptions(60 * 60, level, "unattended-" + std::to_string(level));
  NotificationMgr& bus = NotificationMgr::Instance();
  float stopTime = -1, deathTime = -1;
  bus.RegisterNotification(Notifications::StartBulletTime, NotificationDelegate(this, "stop", [&](NotificationArgs*) {
    if (stopTime < 0) stopTime = eng::Time::time();
  }));
  bool declined = false;
  test::RunHeadless(o, [&](GameRunner& runner, int) {
    if (!declined) declined = test::TapButton(*runner.scriptedInput(), Forms::GunPushView, "Btn_Back");
    PlayerController* soldier = GameMgr::HasInstance() ? GameMgr::Instance()->player.get() : nullptr;
    const PlayerStatusInfo* status = soldier ? soldier->my_StatusInfo.get() : nullptr;
    if (status && stopTime >= 0 && deathTime < 0 && !status->playerAlive) deathTime = eng::Time::time();
  });
  bus.UnRegisterNotification(NotificationDelegate(this, "stop", {}));
  std::filesystem::remove_all(o.dataDir);
  ASSERT_GE(stopTime, 0) << "the soldier reached the boss's stop";
  if (deathTime >= 0) EXPECT_GE(deathTime - stopTime, kLeastSeconds);
}

INSTANTIATE_TEST_SUITE_P(Shipped, UnattendedAtTheBoss, ::testing::Values(10, 20, 30, 40, 50),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace qb
