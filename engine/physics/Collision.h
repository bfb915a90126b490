#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch, seen from the collider being told.
struct ContactPoint {
  glm::vec3 point{0.0f};
  // Points away from the other collider, towards this one.
  glm::vec3 normal{0.0f};
  // Negative while the two overlap.
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What OnCollisionEnter/Exit hear about the other side of a contact. The
// pointers live as long as the call; keep Refs to hold on to them.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the body it moves with, if any
  Transform* transform = nullptr;    // that body's transform, else the collider's
  GameObject* gameObject = nullptr;  // the other collider's object
  // How fast the other side moved relative to this one just before they met.
  glm::vec3 relativeVelocity{0.0f};
  // Empty on exit.
  std::vector<ContactPoint> contacts;
};

}  // namespace eng
