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
  glm::vec3 half = glm::abs(size_ * scale) * 0.5f;
  auto shape = std::make_unique<btBoxShape>(bullet::ToBt(half));
  // Bullet keeps the margin inside the box; a thin box must not get a margin thicker than itself.
  float thinnest = std::min(half.x, std::min(half.y, half.z));
  if (thinnest < shape->getMargin()) shape->setMargin(std::max(thinnest, 1e-4f));
  return shape;
}

}  // namespace eng
