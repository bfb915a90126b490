#pragma once

#include "engine/core/Component.h"

namespace eng {
class Rigidbody;
class Transform;
}  // namespace eng

namespace qb {

class ActorEnemy;

// The scripted bullet of a cut scene: flies to its target in a set time and
// knocks the actor enemy down there, then removes itself. Placed in the
// scene with its target and enemy set.
class ActorBullet : public eng::Component {
 public:
  eng::Ref<ActorEnemy> targetEnemy;
  eng::Ref<eng::Transform> target;
  float time = 1;  // flight time, seconds
  float force = 0;
  eng::Ref<eng::Rigidbody> hitRig;

  void Awake() override;
  void Start() override;

 private:
  void Arrive();
};

}  // namespace qb
