#pragma once

#include "engine/physics/Collider.h"

namespace eng {

// A sphere around the centre; a non-uniform scale grows it by its largest axis.
class SphereCollider final : public Collider {
 public:
  SphereCollider() = default;
  SphereCollider(const SphereCollider&) = default;

  float radius() const { return radius_; }
  void set_radius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) override;

 private:
  friend void RegisterPhysicsComponents();
  float radius_ = 0.5f;
};

}  // namespace eng
