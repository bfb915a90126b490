#pragma once

#include "game/opponents/Enemy.h"

#include <glm/vec3.hpp>

namespace qb {

// What a charging dog does this frame at distance d from the soldier:
// beyond its run distance it walks, inside it (but further than the bite
// reach) it runs, within the bite reach it bites; exactly at the run
// distance it holds for a frame.
enum class DogStride { Hold, Walk, Run, Bite };
DogStride DogStrideAt(float distance, float runDistance);

// The dogs' shared ways: their defaults, and the charge at the soldier's
// camera on the ground the dog stands on.
struct DogCharge {
  static constexpr float kDefaultSpeed = 10.0f;
  static constexpr float kDefaultRunDistance = 3.0f;
  static constexpr float kBiteReach = 5.0f;
  static constexpr float kBiteDamage = 9999.0f;
  static constexpr float kBiteDelay = 0.5f;
  static constexpr float kDeadBodySeconds = 6.0f;

  // Steps `dog` towards `target` (at the dog's own height) by speed x frame
  // time and turns it to look at the target lowered by 1.5; returns the
  // point it moved towards.
  static glm::vec3 Step(eng::Transform* dog, const eng::Transform* target, float speed);
  // Sets one of the dog animator's "Walk", "Run", "Attack" bools and clears the others.
  static void Animate(eng::Animator* animator, DogStride stride);
  // The soldier's camera (his body when he has none): what the dogs run at.
  static eng::Transform* SoldierCamera();
  // Limp, the death bark, and for a dog still alive the kill report and
  // "EnemyDead"; never the level's enemy count.
  static void Die(Enemy& dog, bool headShot);
};

// An attack dog, on the root of the "dog" template placed in a map piece.
// It waits until the soldier stands on its action point (a point on the
// piece's path), barks once and charges: walking, running, then biting him
// for a killing blow, after which it leaves the level and his stop counts
// one opponent less. Any hit kills it; its death counts as a kill and for
// the stop but never changes the level's enemy count. It stops with the
// level's end like any enemy.
class Dog : public Enemy {
 public:
  bool isAttack = false;
  eng::Ref<eng::Animator> dogAnimator;
  eng::Ref<eng::Transform> actionPoint;
  float moveSpeed = 0;
  float runDistance = 0;
  eng::Ref<eng::Transform> followTrs;
  bool dogShout = false;
  glm::vec3 movePos{0.0f};

  static constexpr float kActionReach = 0.1f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void GenerateEnemyLevel(int level) override;
  void Die(bool isHeadShoot, EnemyType type) override;

  // The bite, half a second after the dog reached him; nothing from a dead dog.
  void DogBit();

 private:
  void AttackStep();

  bool biting_ = false;
};

}  // namespace qb
