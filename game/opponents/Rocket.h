#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Rigidbody;
}  // namespace eng

namespace qb {

class Exploder;

// The rocket-launcher's rocket (template "Prefabs/Bullet/Rocket"): flies
// along its forward axis and blows up its own Exploder on the first contact
// with anything but the soldier. Made by the player's "RPG" at the muzzle;
// removes itself 10 s after launch if it meets nothing.
class Rocket : public eng::Component {
 public:
  eng::Ref<Exploder> my_self;
  float moveSpeed = 30;
  eng::Ref<eng::GameObject> trail;
  eng::Ref<eng::Rigidbody> body;
  bool stopMove = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  void OnTriggerEnter(eng::Collider& other) override;

  void RocketDestory();

 private:
  void Hit(const eng::GameObject* other);
};

}  // namespace qb
