#include "game/config/Tables.h"
#include "game/core/app/GameMgr.h"
#include "game/core/app/GameRunner.h"
#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/opponents/EnemyStats.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"

#include "engine/core/Log.h"

#include "tests/support/HeadlessRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

namespace qb {
namespace {

// The shipped game started at level 1 and left alone: nobody aims or fires
// for the soldier, so the first fight stop's enemies wake, shoot him at the
// level's hit rate until he dies, and nothing revives him.
class FirstFight : public ::testing::Test {
 protected:
  struct Run {
    nlohmann::json summary;
    std::map<std::string, int> posted;
    EnemyStats atFirstHit;  // the counters when the first hit landed
    std::int64_t shotsAtFirstStop = -1;
    int hitRate = -1;
    float maxHp = 0;
    std::vector<std::string> errors;
  };

  Run Play(int level, int frames) {
    ProgramOptions o = test::HeadlessRunOptions(frames, level, "fight-" + std::to_string(level));

    Run run;
    NotificationMgr& bus = NotificationMgr::Instance();
    const char* watched[] = {Notifications::StartBulletTime, Notifications::PlayerGetHit, Notifications::ArmorGetHitt,
                             Notifications::PlayerDead, Notifications::GameOver, Notifications::GameWin};
    for (const char* name : watched)
      bus.RegisterNotification(name, NotificationDelegate(this, std::string("fight ") + name,
                                                          [&run, name](NotificationArgs*) { ++run.posted[name]; }));
    bus.RegisterNotification(Notifications::StartBulletTime, NotificationDelegate(this, "first stop", [&run, level](NotificationArgs*) {
      if (run.shotsAtFirstStop >= 0) return;
      run.shotsAtFirstStop = EnemyStats::Get().shotsFired;
      if (const Struct_Level* row = Struct_Level::Row(static_cast<std::size_t>(level - 1)))
        run.hitRate = static_cast<int>(row->Hit_rate);
      // The level's soldier, as the game keeps him (nothing asks the
      // controller's own Instance any more).
      PlayerController* soldier = GameMgr::HasInstance() ? GameMgr::Instance()->player.get() : nullptr;
      if (soldier && soldier->my_StatusInfo) run.maxHp = soldier->my_StatusInfo->playerMaxHp;
    }));
    bus.RegisterNotification(Notifications::PlayerGetHit, NotificationDelegate(this, "first hit", [&run](NotificationArgs*) {
      if (run.posted[Notifications::PlayerGetHit] == 1) run.atFirstHit = EnemyStats::Get();
    }));
    EnemyStats::Get().Reset();
    {
      test::HeadlessRunResult result = test::RunHeadless(o);
      EXPECT_EQ(result.exitCode, 0);
      run.summary = std::move(result.summary);
      run.errors = std::move(result.errors);
    }
    for (const char* name : watched) bus.UnRegisterNotification(NotificationDelegate(this, std::string("fight ") + name, {}));
    bus.UnRegisterNotification(NotificationDelegate(this, "first stop", {}));
    bus.UnRegisterNotification(NotificationDelegate(this, "first hit", {}));
    std::filesystem::remove_all(o.dataDir);
    return run;
  }
};

TEST_F(FirstFight, LevelOnesFirstStopWakesEnemiesThatShootTheSoldierAtTheLevelsHitRate) {
  Run run = Play(1, 1800);
  const nlohmann::json& enemies = run.summary["enemies"];
  const nlohmann::json& player = run.summary["player"];
  ASSERT_TRUE(enemies.is_object());
  ASSERT_TRUE(player.is_object());

  // Nobody fires before the soldier stops at the fight.
  EXPECT_EQ(run.posted[Notifications::StartBulletTime], 1);
  EXPECT_EQ(run.shotsAtFirstStop, 0);
  EXPECT_GT(enemies["woken"].get<int>(), 0);
  EXPECT_GT(enemies["acting"].get<int>(), 0);
  EXPECT_LE(enemies["acting"].get<int>(), enemies["woken"].get<int>());

  // A hit rate of h aims (h + 1) % of the shots at the body. The bounds are
  // wide enough for the draws of one seed and shots stopped by cover, and
  // tight enough to catch every shot hitting or none.
  ASSERT_GT(run.hitRate, 0);
  const double shots = enemies["shotsFired"].get<double>();
  const double hits = enemies["hitsOnPlayer"].get<double>();
  ASSERT_GE(shots, 20) << run.summary.dump();
  const double expected = (run.hitRate + 1) / 100.0;
  EXPECT_GT(hits / shots, expected / 3) << hits << " hits of " << shots << " shots";
  EXPECT_LT(hits / shots, expected * 3) << hits << " hits of " << shots << " shots";
  EXPECT_GE(run.atFirstHit.hitsOnPlayer, 1);
  EXPECT_EQ(run.posted[Notifications::PlayerGetHit], static_cast<int>(hits) - run.posted[Notifications::ArmorGetHitt]);

  EXPECT_GT(run.maxHp, 0.0f);
  EXPECT_LT(player["health"].get<double>(), run.maxHp);
}

TEST_F(FirstFight, LeftStandingTheSoldierDiesOnceAndStaysDown) {
  Run run = Play(1, 60 * 240);
  const nlohmann::json& enemies = run.summary["enemies"];
  const nlohmann::json& player = run.summary["player"];
  ASSERT_TRUE(player.is_object());
  EXPECT_EQ(player["health"], 0.0);
  EXPECT_EQ(player["alive"], false);
  EXPECT_EQ(player["deaths"], 1);
  EXPECT_EQ(run.posted[Notifications::PlayerDead], 1);
  // The enemies stop at a dead soldier; a shot already in flight lands on
  // him without a second death.
  EXPECT_LE(run.posted[Notifications::PlayerGetHit], enemies["hitsOnPlayer"].get<int>());
  // Nobody takes the revive offer: its countdown loses the level, once.
  EXPECT_EQ(run.posted[Notifications::GameOver], 1);
  EXPECT_EQ(run.posted[Notifications::GameWin], 0);
}

}  // namespace
}  // namespace qb
