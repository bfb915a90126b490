#pragma once

#include "game/opponents/Enemy.h"

#include <glm/vec3.hpp>

namespace qb {

// A dog let loose by the second boss at one of its dog points (template
// "bossDog"). It charges as soon as it is made: running inside its run
// distance, closing in at half speed beyond it, and biting the soldier the
// moment it is within reach; it leaves half a second after the bite. Any
// hit kills it, with a kill banner but no slow motion. It does not stop
// with the level's end: the boss's fight decides that.
class BossDog : public Enemy {
 public:
  bool isAttack = false;
  eng::Ref<eng::Animator> dogAnimator;
  float moveSpeed = 0;
  float runDistance = 0;
  eng::Ref<eng::Transform> followTrs;
  glm::vec3 movePos{0.0f};

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void GenerateEnemyLevel(int level) override;
  void ShootDead(eng::Rigidbody* hitRig, glm::vec3 hitDir, float hitPower, bool isHeadShoot) override;
  void Die(bool isHeadShoot, EnemyType type) override;

  void DogDestory();
};

}  // namespace qb
