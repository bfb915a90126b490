/*
 * Plays one headless run in which a scripted finger does the shooting, and checks that the first
 * stop is won that way. Listeners on the notification bus fill local counters while the run goes
 * on; afterwards the counters are compared with each other and with the runner's JSON summary. The
 * runner and the finger live in an inner block, so whatever the checks need is copied out before
 * they go.
 */
#include "game/core/app/GameRunner.h"
#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"

#include "tests/support/AimFinger.h"
#include "tests/support/HeadlessRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace qb {
namespace {

TEST(UIAimFight, LevelOnesFirstStopIsWonWithBurstsAimedByTouch) {
  ProgramOptions o = test::HeadlessRunOptions(60 * 60, 1, "aimfight");

  int releases = 0, quota = -1, killsAtStop = 0, cleared = 0, shootCounts = 0, pathAtClear = -1, pathAfter = -1;
  nlohmann::json summary;
  NotificationMgr& bus = NotificationMgr::Instance();
  {
    GameRunner runner(o);
    test::AimFinger finger(*runner.scriptedInput());
    runner.SetFrameHook([&](int) {
      finger.Step();
      releases = finger.releases();
    });
    // Only the first stop's quota is kept; -1 means that none has come yet.
    bus.RegisterNotification(Notifications::StartBulletTime, NotificationDelegate(&o, "stop", [&](NotificationArgs* a) {
      if (quota < 0) quota = a->Param<int>(0);
    }));
    bus.RegisterNotification(Notifications::AddShootCount,
                             NotificationDelegate(&o, "release", [&](NotificationArgs*) { ++shootCounts; }));
    bus.RegisterNotification(Notifications::EnemyDead, NotificationDelegate(&o, "kill", [&](NotificationArgs*) {
      if (cleared == 0) ++killsAtStop;
    }));
    bus.RegisterNotification(Notifications::NoEnemiesLeft, NotificationDelegate(&o, "clear", [&](NotificationArgs*) {
      if (++cleared == 1) pathAtClear = PlayerController::Instance()->my_Movement->pathIndex;
    }));
    // A change of map counts as walking on: 1000 takes the place of a path index, and the read
    // after the run then leaves it alone.
    bus.RegisterNotification(Notifications::Next_Map, NotificationDelegate(&o, "next", [&](NotificationArgs*) {
      if (pathAfter < 0) pathAfter = 1000;
    }));
    EXPECT_EQ(runner.Run(), 0);
    summary = nlohmann::json::parse(runner.SummaryLine());
    PlayerController* player = PlayerController::HasInstance() ? PlayerController::Instance() : nullptr;
    if (player && pathAfter < 0) pathAfter = player->my_Movement->pathIndex;
  }
  // Owner and name pick out the listener, so an empty callback is enough. The listeners hold
  // references to this test's locals and must not outlive it.
  for (const char* name : {"stop", "release", "kill", "clear", "next"})
    bus.UnRegisterNotification(NotificationDelegate(&o, name, {}));
  std::filesystem::remove_all(o.dataDir);

  // Checked first, because a quota still at -1 would let the kill checks pass with no kills at
  // all.
  ASSERT_GT(quota, 0);
  EXPECT_GT(shootCounts, 0);
  EXPECT_LE(shootCounts, releases) << "a burst only ever comes from a lifted finger";
  EXPECT_GE(cleared, 1) << "NoEnemiesLeft ends the first stop";
  EXPECT_GE(killsAtStop, quota);
  EXPECT_GT(pathAfter, pathAtClear) << "the soldier walks on from the stop";
  const nlohmann::json& fight = summary["fight"];
  EXPECT_GE(fight["kills"].get<int>(), quota);
  EXPECT_GE(fight["shots"].get<int>(), fight["hits"].get<int>());
}

}  // namespace
}  // namespace qb
