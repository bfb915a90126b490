/*
 * Runs the shipped game headless on level one and wins its first fight stop by real shooting. A
 * component created at GameStart aims and releases each frame, while handlers on the notification
 * bus note the quota, the kills and the soldier's place on the path. After the run these notes are
 * compared with each other and with the fight section of the runner's JSON summary. The handlers
 * hold references to the test's local variables, so they are unregistered before the test returns.
 */
#include "game/core/app/GameMgr.h"
#include "game/core/app/GameRunner.h"
#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/StateTool.h"
#include "game/level/MapMgr.h"
#include "game/level/MapRoot.h"
#include "game/level/SpawnMgr.h"
#include "game/opponents/Enemy.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerState.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/player/UIAim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "tests/support/HeadlessRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace qb {
namespace {

// Plays the trigger finger at a fight stop as the aim would: holds the
// crosshair on the first living enemy of the current piece and releases
// whenever the last burst is over. The game screen's own aim is held still
// so that it does not hand the weapon its crosshair's hit instead.
class Gunner : public eng::Component {
 public:
  void Update() override {
    for (UIAim* aim : eng::FindObjectsOfType<UIAim>()) aim->isStopAim = true;
    GameMgr* game = GameMgr::Instance();
    PlayerController* player = game ? game->player.get() : nullptr;
    PlayerAttack* attack = player ? player->my_Attack.get() : nullptr;
    PlayerWeapon* weapon = attack ? attack->curPlayerWeapon.get() : nullptr;
    MapMgr* maps = MapMgr::HasInstance() ? MapMgr::Instance() : eng::FindObjectOfType<MapMgr>();
    SpawnMgr* spawner = maps && maps->curMap ? maps->curMap->spawnMgr.get() : nullptr;
    // checkEnemy is set while a stop waits for its kills. Outside a stop, or before the level has
    // built its objects, the gunner leaves the weapon alone.
    if (!weapon || !spawner || !attack->checkEnemy) return;
    for (const auto& object : spawner->curEnemy) {
      Enemy* enemy = object ? object->GetComponent<Enemy>() : nullptr;
      if (!enemy || !enemy->enemyAlive || !enemy->enemyHead) continue;
      eng::Transform* head = enemy->enemyHead.get();
      attack->atkDir = glm::normalize(head->position() - weapon->transform()->position());
      // Hands the weapon the head as its hit: the point, the direction back towards the gun, and
      // the transform that was hit.
      attack->GetAtkData(head->position(), -attack->atkDir, head);
      int& state = player->my_StatusInfo->playerState;
      // A new release waits until the burst has no shots left, the magazine is not being changed
      // and the previous release has been taken up. Setting the flag right after the post keeps
      // the next frame from releasing again.
      if (weapon->shootCount <= 0 && !weapon->changeMgz && !StateTool::CompareState(state, PlayerState::ADD_COUNT_ATTACK)) {
        NotificationMgr::Instance().PostNotification(Notifications::AddShootCount);
        StateTool::AddState(state, PlayerState::ADD_COUNT_ATTACK);
        ++releases;
      }
      return;
    }
  }
  int releases = 0;
};

TEST(ShippedFight, TheFirstStopOfLevelOneIsWonByShootingItsEnemies) {
  ProgramOptions o = test::HeadlessRunOptions(60 * 60, 1, "shipped-fight");

  // -1 means not seen yet; the handlers use it to keep the first value.
  int quota = -1, killsAtStop = 0, cleared = 0, pathAtClear = -1, pathAfter = -1;
  eng::Ref<Gunner> gunner;
  NotificationMgr& bus = NotificationMgr::Instance();
  bus.RegisterNotification(Notifications::GameStart, NotificationDelegate(&o, "gunner", [&](NotificationArgs*) {
    gunner = eng::GameObject::Create("Gunner")->AddComponent<Gunner>();
  }));
  bus.RegisterNotification(Notifications::StartBulletTime, NotificationDelegate(&o, "stop", [&](NotificationArgs* a) {
    if (quota < 0) quota = a->Param<int>(0);
  }));
  bus.RegisterNotification(Notifications::EnemyDead, NotificationDelegate(&o, "kill", [&](NotificationArgs*) {
    // Counting stops at the first clear, so kills from later stops cannot hide a first stop that
    // ended too early.
    if (cleared == 0) ++killsAtStop;
  }));
  bus.RegisterNotification(Notifications::NoEnemiesLeft, NotificationDelegate(&o, "clear", [&](NotificationArgs*) {
    if (++cleared == 1) pathAtClear = PlayerController::Instance()->my_Movement->pathIndex;
  }));
  nlohmann::json summary;
  {
    GameRunner runner(o);
    // The soldier walks on from the stop: later he is further along the
    // piece, or on the next one.
    bus.RegisterNotification(Notifications::Next_Map, NotificationDelegate(&o, "next", [&](NotificationArgs*) {
      // Reaching another piece counts as further on, whatever the path index there; 1000 simply
      // stands above the index noted at the clear.
      if (pathAfter < 0) pathAfter = 1000;
    }));
    EXPECT_EQ(runner.Run(), 0);
    summary = nlohmann::json::parse(runner.SummaryLine());
    PlayerController* player = PlayerController::HasInstance() ? PlayerController::Instance() : nullptr;
    // Read inside the block, while the runner and its scene still exist.
    if (player && pathAfter < 0) pathAfter = player->my_Movement->pathIndex;
  }
  for (const char* name : {"gunner", "stop", "kill", "clear", "next"}) bus.UnRegisterNotification(NotificationDelegate(&o, name, {}));
  std::filesystem::remove_all(o.dataDir);

  // Must be fatal: with quota still at -1 the comparisons with it below would pass without a
  // fight.
  ASSERT_GT(quota, 0);
  EXPECT_GE(cleared, 1) << "NoEnemiesLeft ends the first stop";
  EXPECT_GE(killsAtStop, quota);
  EXPECT_GT(pathAfter, pathAtClear) << "the soldier walks on from the stop";
  const nlohmann::json& fight = summary["fight"];
  EXPECT_GE(fight["stopsCleared"].get<int>(), 1);
  EXPECT_GE(fight["kills"].get<int>(), quota);
  EXPECT_GE(fight["hits"].get<int>(), quota);
  EXPECT_GE(fight["shots"].get<int>(), fight["hits"].get<int>());
}

}  // namespace
}  // namespace qb
