#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace eng {

void BoxCollider::set_size(const glm::vec3& size) {
  if (size == size_) return;
  size_ = size;
  SettingsChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale) {
  // A box shrunk to nothing still needs some thickness for Bullet's solver.
  glm::vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(1e-4f));
  return std::make_unique<btBoxShape>(bullet::ToBt(half));
}

}  // namespace eng
