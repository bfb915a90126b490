#include "game/core/app/GameMgr.h"
#include "game/core/app/GameRunner.h"
#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/level/MapMgr.h"
#include "game/level/MapRoot.h"
#include "game/level/SpawnMgr.h"
#include "game/opponents/Enemy.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/player/UIAim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"

#include "tests/support/HeadlessRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace qb {
namespace {

// A player's finger at a fight stop, made of scripted touches only: it puts
// the finger down where the crosshair is, drags it onto the first living
// enemy's head (the crosshair follows the drag) and lifts it once the
// crosshair covers the head and the last burst is over.
class Finger : public eng::Component {
 public:
  eng::ScriptedInput* script = nullptr;
  int* releases = nullptr;

  void Update() override {
    GameMgr* game = GameMgr::Instance();
    PlayerController* player = game ? game->player.get() : nullptr;
    PlayerAttack* attack = player ? player->my_Attack.get() : nullptr;
    PlayerWeapon* weapon = attack ? attack->curPlayerWeapon.get() : nullptr;
    UIAim* aim = eng::FindObjectOfType<UIAim>();
    MapMgr* maps = MapMgr::HasInstance() ? MapMgr::Instance() : eng::FindObjectOfType<MapMgr>();
    SpawnMgr* spawner = maps && maps->curMap ? maps->curMap->spawnMgr.get() : nullptr;
    if (!script || !weapon || !aim || !spawner || !attack->checkEnemy || !player->playerCamera) return;
    Enemy* target = nullptr;
    for (const auto& object : spawner->curEnemy) {
      Enemy* enemy = object ? object->GetComponent<Enemy>() : nullptr;
      if (enemy && enemy->enemyAlive && enemy->enemyHead) {
        target = enemy;
        break;
      }
    }
    if (!target) return;
    const glm::vec3 head = player->playerCamera->WorldToScreenPoint(target->enemyHead->position());
    if (head.z <= 0.0f) return;
    const glm::vec3 cross = aim->AimScreenPoint();
    // Each touch lands a frame later: let it reach the aim before the next.
    if (script->frame() < ready_) return;
    const int next = script->frame();
    ready_ = next + 2;
    if (!down_) {
      at_ = {cross.x, cross.y};
      script->TouchDown(next, 0, at_);
      down_ = true;
      return;
    }
    const glm::vec2 off(head.x - cross.x, head.y - cross.y);
    if (glm::length(off) > 3.0f) {
      at_ += off;
      script->TouchMove(next, 0, at_);
      return;
    }
    if (weapon->shootCount <= 0 && !weapon->changeMgz) {
      script->TouchUp(next, 0, at_);
      down_ = false;
      if (releases) ++*releases;
    } else {
      ready_ = next;
    }
  }

 private:
  bool down_ = false;
  int ready_ = 0;
  glm::vec2 at_{0.0f};
};

TEST(UIAimFight, LevelOnesFirstStopIsWonWithBurstsAimedByTouch) {
  ProgramOptions o = test::HeadlessRunOptions(60 * 60, 1, "aimfight");

  int releases = 0, quota = -1, killsAtStop = 0, cleared = 0, shootCounts = 0, pathAtClear = -1, pathAfter = -1;
  eng::Ref<Finger> finger;
  nlohmann::json summary;
  NotificationMgr& bus = NotificationMgr::Instance();
  {
    GameRunner runner(o);
    bus.RegisterNotification(Notifications::GameStart, NotificationDelegate(&o, "finger", [&](NotificationArgs*) {
      finger = eng::GameObject::Create("Finger")->AddComponent<Finger>();
      finger->script = runner.scriptedInput();
      finger->releases = &releases;
    }));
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
    bus.RegisterNotification(Notifications::Next_Map, NotificationDelegate(&o, "next", [&](NotificationArgs*) {
      if (pathAfter < 0) pathAfter = 1000;
    }));
    EXPECT_EQ(runner.Run(), 0);
    summary = nlohmann::json::parse(runner.SummaryLine());
    PlayerController* player = PlayerController::HasInstance() ? PlayerController::Instance() : nullptr;
    if (player && pathAfter < 0) pathAfter = player->my_Movement->pathIndex;
  }
  for (const char* name : {"finger", "stop", "release", "kill", "clear", "next"})
    bus.UnRegisterNotification(NotificationDelegate(&o, name, {}));
  std::filesystem::remove_all(o.dataDir);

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
