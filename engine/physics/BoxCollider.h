#pragma once

#include "engine/physics/Collider.h"

namespace eng {

// A box of `size` (before scaling) around the centre.
class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider&) = default;

  const glm::vec3& size() const { return size_; }
  void set_size(const glm::vec3& size);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) override;

 private:
  friend void RegisterPhysicsComponents();
  glm::vec3 size_{1.0f};
};

}  // namespace eng
