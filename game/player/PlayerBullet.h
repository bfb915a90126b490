#pragma once

#include "game/opponents/Bullet.h"

#include "engine/core/Object.h"

#include <vector>

#include <glm/vec3.hpp>

namespace eng {
class GameObject;
class Rigidbody;
class TrailRenderer;
class Transform;
}  // namespace eng

namespace qb {

// The soldier's bullet, handed out by PlayerWeapon from its pool. It knows
// its target when fired (the aim's point, normal and transform), flies
// straight at it and, once past the point, resolves the hit by the target's
// tag: an enemy's body or head, a hostage, a barrel, a prize target, a
// grenade or a supply box. Then it goes back to the pool. A bullet with no
// target retires after lifeTime seconds of game time.
class PlayerBullet : public Bullet {
 public:
  // Room for the tracer's trails, made with the pooled copy before a fight.
  PlayerBullet() { trails_.reserve(4); }
  glm::vec3 targetPos{0.0f};
  glm::vec3 targetNormal{0.0f};
  eng::Ref<eng::Transform> targetTrs;
  eng::Ref<eng::Rigidbody> targetRig;
  float lifeTime = 3;

  void BulletUpdate() override;

  // Aims it and starts its flight (the weapon has placed it at the muzzle,
  // taking it from the pool of `poolTemplate`).
  void Launch(const glm::vec3& pos, const glm::vec3& normal, eng::Transform* trs, eng::GameObject* poolTemplate);
  void PlayerBulletContact(const glm::vec3& contPos, const glm::vec3& contNormal, eng::Transform* trs);
  void ClearBulletData();
  // Clears it and hands it straight back to its pool (destroyed when the
  // pool is gone); nothing is posted, so a shot allocates nothing.
  void Recycle();
  bool Flying() const { return move; }

 private:
  eng::Ref<eng::GameObject> poolTemplate_;
  std::vector<eng::TrailRenderer*> trails_;  // found once, cleared on every return
  bool trailsFound_ = false;
  float flown_ = 0;
};

}  // namespace qb
