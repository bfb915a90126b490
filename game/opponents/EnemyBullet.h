#pragma once

#include "game/opponents/Bullet.h"

#include "engine/core/Object.h"

#include <glm/vec3.hpp>

#include <vector>

namespace eng {
class TrailRenderer;
class Transform;
}  // namespace eng

namespace qb {

// An enemy's bullet, handed out by an EnemyWeapon from its pool. It flies at
// the target the weapon chose (the soldier's body or one of his miss
// targets); only a bullet aimed at "Playerbody" can hurt, once it passes it.
// It always goes back to the pool it came from: on a hit, on hitting
// anything else, at the end of its lifetime and when the level ends.
class EnemyBullet : public Bullet {
 public:
  eng::Ref<eng::Transform> target;
  glm::vec3 startDir{0.0f};  // player position - bullet position at launch
  float lifeTime = 3;        // seconds of game time a shot may fly

  void BulletUpdate() override;
  void BulletCollision(eng::GameObject& other) override;

  // Called by the weapon as it hands the bullet out of the template's pool.
  void Launch(eng::GameObject* poolTemplate);
  // Stops it, clears its trails and hands it back to its pool (destroyed
  // when the pool is gone). Does nothing for a bullet already back.
  void Recycle();
  void ClearBulletData();
  bool Flying() const { return flying_; }

 private:
  eng::Ref<eng::GameObject> poolTemplate_;
  float flown_ = 0;
  bool flying_ = false;
};

}  // namespace qb
