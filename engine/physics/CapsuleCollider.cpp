/*
 * Builds a Bullet capsule from the radius, height and direction at the collider's world scale, and
 * asks the base class for a rebuild when a setter really changes a value.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"
#include "engine/core/GameObject.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace eng {

void CapsuleCollider::set_radius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  SettingsChanged();
}

void CapsuleCollider::set_height(float height) {
  if (height == height_) return;
  height_ = height;
  SettingsChanged();
}

void CapsuleCollider::set_direction(int direction) {
  if (direction == direction_) return;
  direction_ = direction;
  SettingsChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale) {
  int axis = direction_;
  if (axis < 0 || axis > 2) {
    Log::Error("CapsuleCollider on \"" + gameObject()->name() + "\": direction must be 0, 1 or 2, not " +
               std::to_string(axis) + "; using 1 (Y)");
    // Writing the corrected axis back keeps later builds from logging the same error.
    axis = direction_ = 1;
  }
  glm::vec3 s = glm::abs(scale);
  // The cross-section must stay round, so the larger of the two scales across the axis is used.
  float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  float r = std::max(std::abs(radius_) * across, 1e-4f);
  float length = std::abs(height_) * s[axis];
  // Bullet's height leaves out the caps: radius 0.5 and height 2 at scale 1 give 1. A height below
  // the diameter gives 0, a sphere.
  float cylinder = std::max(length - 2 * r, 0.0f);
  switch (axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    default: return std::make_unique<btCapsuleShape>(r, cylinder);
  }
}

}  // namespace eng
