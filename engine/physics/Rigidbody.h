#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <memory>
#include <vector>

class btCompoundShape;
class btRigidBody;

namespace eng {

class PhysicsWorld;

enum class ForceMode {
  Force,           // mass × distance / time², spread over the next fixed step
  Acceleration,    // the same, ignoring mass
  Impulse,         // mass × distance / time, at once
  VelocityChange,  // distance / time, at once, ignoring mass
};

// Puts its object under physics. Solid colliders on the object and below it
// (down to the next Rigidbody) make up its shape. A dynamic body writes its
// pose back to the transform after every fixed step, and a transform moved by
// game code moves (teleports) the body; a kinematic body follows its
// transform, pushes dynamic ones and never falls asleep.
class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void set_mass(float mass);
  // Slows the body down by this fraction of its speed per second, roughly.
  float drag() const { return drag_; }
  void set_drag(float drag);
  float angularDrag() const { return angularDrag_; }
  void set_angularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void set_useGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void set_isKinematic(bool kinematic);
  bool freezeRotation() const { return freezeRotation_; }
  void set_freezeRotation(bool freeze);

  // World units per second. A kinematic body reports how fast its transform moved it.
  glm::vec3 velocity() const;
  void set_velocity(const glm::vec3& velocity);
  // Radians per second about each world axis.
  glm::vec3 angularVelocity() const;
  void set_angularVelocity(const glm::vec3& velocity);
  // Where the physics world has the body (the transform catches up after each fixed step).
  glm::vec3 position() const;

  // Forces act on dynamic bodies only and wake them.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  // A push away from `position` that falls off linearly to nothing at
  // `radius` (0: no falloff). `upwardsModifier` lowers the apparent centre so
  // the push lifts the body.
  void AddExplosionForce(float power, const glm::vec3& position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  const std::vector<Collider*>& colliders() const { return solids_; }
  bool inPhysicsWorld() const { return world_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend void RegisterPhysicsComponents();

  bool dynamic() const { return body_ && !isKinematic_; }

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool freezeRotation_ = false;
  // Held while the body is out of the world, handed over when it joins.
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  // Kept for the next time the body joins or its solid parts change, so a
  // pooled copy or a limb turning solid allocates nothing.
  std::unique_ptr<btRigidBody> spareBody_;
  std::unique_ptr<btCompoundShape> spareCompound_;
  PhysicsOwner owner_;
  std::vector<Collider*> solids_;    // the compound's children, in order
  std::vector<Collider*> triggers_;  // trigger colliders riding on this body
  int builtLayer_ = 0;
  glm::vec3 syncedPosition_{0.0f};
  glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 velocityBeforeStep_{0.0f};
  std::size_t slot_ = 0;
};

}  // namespace eng
