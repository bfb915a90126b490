#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace eng {

class PhysicsWorld;
class Rigidbody;
class Transform;

// What a Bullet object stands for; every object we add points at one of
// these through its user pointer.
struct PhysicsOwner {
  Collider* collider = nullptr;    // set for a collider with its own object
  Rigidbody* rigidbody = nullptr;  // the body it moves with; null when static
};

// Base of the collider kinds. While enabled on an active object a collider is
// in the physics world: as a part of the nearest Rigidbody on its object or
// above it (solid colliders), or as an object of its own that follows its
// transform every fixed step (static colliders, triggers). Its layer is its
// object's layer; its scale is the transform's lossyScale.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool trigger);
  const glm::vec3& center() const { return center_; }
  void set_center(const glm::vec3& center);

  // The rigidbody this collider moves with; null for static colliders and
  // while the collider is out of the physics world.
  Rigidbody* attachedRigidbody() const { return attached_; }
  // True while the collider takes part in contacts and queries.
  bool inPhysicsWorld() const { return world_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider();

  // The shape at this world scale, centred on the collider's centre; null when
  // the settings give no shape (logged by the kind).
  virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) = 0;
  // Meshes stay objects of their own even under a rigidbody.
  virtual bool canJoinBody() const { return true; }
  // Rebuilds the collider after a setting changed; shapeChanged is false for
  // settings the shape does not depend on (trigger, centre), which keep it.
  void SettingsChanged(bool shapeChanged = true);

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  friend void RegisterPhysicsComponents();

  bool isTrigger_ = false;
  glm::vec3 center_{0.0f};

  PhysicsWorld* world_ = nullptr;
  Rigidbody* attached_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // null while a part of its body
  // Kept while the collider is out of the world or part of its body, so that
  // switching it off and on (a pooled copy) or from trigger to solid (a limb
  // at death) allocates nothing.
  std::unique_ptr<btCollisionObject> spareObject_;
  bool shapeStale_ = false;  // a setting of the shape changed since it was built
  PhysicsOwner owner_;
  glm::vec3 builtScale_{1.0f};
  int builtLayer_ = 0;
  // Where the collider hung when it joined; a new place may mean a new body.
  Transform* builtParent_ = nullptr;
  Transform* builtRoot_ = nullptr;
  glm::vec3 syncedPosition_{0.0f};
  glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  int childIndex_ = -1;   // in the body's compound shape
  std::size_t slot_ = 0;  // in the world's list of own objects
};

}  // namespace eng
