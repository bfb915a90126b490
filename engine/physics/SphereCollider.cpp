/*
 * Builds a Bullet sphere from the radius times the largest absolute scale axis, with a floor of
 * 1e-4.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace eng {

void SphereCollider::set_radius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  SettingsChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale) {
  glm::vec3 s = glm::abs(scale);
  // Radius 0.5 at scale (1, -3, 2) gives 1.5.
  float r = std::abs(radius_) * std::max(s.x, std::max(s.y, s.z));
  return std::make_unique<btSphereShape>(std::max(r, 1e-4f));
}

}  // namespace eng
