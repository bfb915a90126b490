#pragma once

#include "game/core/app/GameMgr.h"
#include "game/level/MapMgr.h"
#include "game/level/MapRoot.h"
#include "game/level/SpawnMgr.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/Hostage.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerWeapon.h"
#include "game/player/UIAim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <optional>

namespace qb::test {

// The spawner of the piece the soldier is in, if a level is running.
inline SpawnMgr* CurrentSpawner() {
  MapMgr* maps = MapMgr::HasInstance() ? MapMgr::Instance() : eng::FindObjectOfType<MapMgr>();
  return maps && maps->curMap ? maps->curMap->spawnMgr.get() : nullptr;
}

// The head of the first living enemy of the current piece.
inline std::optional<glm::vec3> FirstLivingEnemyHead() {
  SpawnMgr* spawner = CurrentSpawner();
  if (!spawner) return std::nullopt;
  for (const auto& object : spawner->curEnemy) {
    Enemy* enemy = object ? object->GetComponent<Enemy>() : nullptr;
    if (enemy && enemy->enemyAlive && enemy->enemyHead) return enemy->enemyHead->position();
  }
  return std::nullopt;
}

// The chest of the first living hostage of the current piece (a hostage's
// origin is at its feet).
inline std::optional<glm::vec3> FirstLivingHostage() {
  SpawnMgr* spawner = CurrentSpawner();
  if (!spawner) return std::nullopt;
  for (const auto& object : spawner->curHostage) {
    Hostage* hostage = object ? object->GetComponent<Hostage>() : nullptr;
    if (hostage && hostage->hostageAlive && object->activeInHierarchy())
      return object->transform()->position() + glm::vec3(0.0f, 1.2f, 0.0f);
  }
  return std::nullopt;
}

// A player's finger at fight stops, made of scripted touches only. At a stop
// it puts the finger down where the crosshair is, drags it until the
// crosshair covers the point it is after (the crosshair follows the drag, it
// never jumps to the finger) and lifts it once the crosshair is there and the
// last burst is over, which fires the next burst. Step it once a frame (from
// a runner's frame hook or a component's Update); it does nothing while the
// soldier walks or there is nothing to shoot.
class AimFinger {
 public:
  using Target = std::function<std::optional<glm::vec3>()>;

  explicit AimFinger(eng::ScriptedInput& script, Target target = FirstLivingEnemyHead)
      : script_(script), target_(std::move(target)) {}

  // Bursts fired: each one a lifted finger.
  int releases() const { return releases_; }
  void set_target(Target target) { target_ = std::move(target); }

  void Step() {
    GameMgr* game = GameMgr::HasInstance() ? GameMgr::Instance() : nullptr;
    PlayerController* player = game ? game->player.get() : nullptr;
    PlayerAttack* attack = player ? player->my_Attack.get() : nullptr;
    PlayerWeapon* weapon = attack ? attack->curPlayerWeapon.get() : nullptr;
    UIAim* aim = eng::FindObjectOfType<UIAim>();
    const bool atStop = weapon && aim && attack->checkEnemy && player->playerCamera;
    std::optional<glm::vec3> point = atStop && target_ ? target_() : std::nullopt;
    const glm::vec3 onScreen = point ? player->playerCamera->WorldToScreenPoint(*point) : glm::vec3(0.0f);
    if (!point || onScreen.z <= 0.0f) {
      // Nothing left to shoot: the finger comes off the screen, as a
      // player's does, so the screens after the fight get their taps.
      if (down_) Lift();
      return;
    }
    const glm::vec3 cross = aim->AimScreenPoint();
    // Each touch lands a frame later: let it reach the aim before the next.
    if (script_.frame() < ready_) return;
    const int next = script_.frame();
    ready_ = next + 2;
    if (!down_) {
      at_ = {cross.x, cross.y};
      script_.TouchDown(next, 0, at_);
      down_ = true;
      return;
    }
    const glm::vec2 off(onScreen.x - cross.x, onScreen.y - cross.y);
    if (glm::length(off) > 3.0f) {
      at_ += off;
      script_.TouchMove(next, 0, at_);
      return;
    }
    if (weapon->shootCount <= 0 && !weapon->changeMgz) {
      Lift();
    } else {
      ready_ = next;
    }
  }

 private:
  void Lift() {
    script_.TouchUp(script_.frame(), 0, at_);
    ready_ = script_.frame() + 2;
    down_ = false;
    ++releases_;
  }

  eng::ScriptedInput& script_;
  Target target_;
  bool down_ = false;
  int ready_ = 0;
  int releases_ = 0;
  glm::vec2 at_{0.0f};
};

}  // namespace qb::test
