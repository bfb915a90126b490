#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng {
class GameObject;
class Rigidbody;
}  // namespace eng

namespace qb {

class Exploder;

// The rocket-launcher's rocket (template "Prefabs/Bullet/Rocket"): flies
// along its forward axis and blows up its own Exploder on the first contact
// with anything but the soldier. Taken by the player's "RPG" from a pool made
// with the weapon and launched at the muzzle; goes back to the pool (or,
// made any other way, removes itself) 1.2 s after its blast, or 10 s after
// launch if it meets nothing.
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
  // Sends off a rocket of the pool of `poolTemplate` from `position`, whole
  // again however its last flight ended.
  void Launch(eng::GameObject* poolTemplate, const glm::vec3& position, const glm::quat& rotation);

 private:
  void Hit(const eng::GameObject* other);
  void Away();

  eng::Ref<eng::GameObject> poolTemplate_;
  bool launched_ = false;
};

}  // namespace qb
