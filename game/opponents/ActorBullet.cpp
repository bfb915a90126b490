/*
 * Plays one scripted shot: the bullet turns to its target, flies there at constant speed, passes
 * the hit to its enemy and removes itself.
 */
#include "game/opponents/ActorBullet.h"

#include "game/opponents/ActorEnemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

#include <glm/geometric.hpp>

namespace qb {

void ActorBullet::Awake() {
  if (!targetEnemy) eng::Log::Error("没有敌人");
  if (target) transform()->LookAt(target->position());
}

void ActorBullet::Start() {
  eng::Transform* to = target.get();
  if (!to) {
    // With nothing to fly to, the bullet goes at once and the enemy is not hit.
    eng::Destroy(gameObject());
    return;
  }
  hitRig = to->gameObject()->GetComponent<eng::Rigidbody>();
  // The target's position is read once, so a target that moves during the flight is not followed.
  eng::DOMove(transform(), to->position(), time).SetEase(eng::Ease::Linear).OnComplete([this] { Arrive(); });
}

void ActorBullet::Arrive() {
  eng::Log::Info("hit");
  if (ActorEnemy* enemy = targetEnemy.get())
    enemy->ActorEnemyDie(hitRig.get(), glm::normalize(transform()->forward()), force);
  eng::Destroy(gameObject());
}

}  // namespace qb
