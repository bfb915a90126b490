/*
 * Keeps a collider's place in the physics world in step with its enabled state and its settings.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"

namespace eng {

Collider::Collider() = default;

Collider::~Collider() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(*this); }

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::set_isTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  SettingsChanged(false);
}

void Collider::set_center(const glm::vec3& center) {
  if (center == center_) return;
  center_ = center;
  SettingsChanged(false);
}

void Collider::SettingsChanged(bool shapeChanged) {
  // Only ever set here, never cleared, so that a later trigger or centre change cannot cancel a
  // shape rebuild that is still due.
  if (shapeChanged) shapeStale_ = true;
  if (world_)
    world_->RebuildCollider(*this);
  else if (isActiveAndEnabled())
    PhysicsWorld::Get().AddCollider(*this);
}

}  // namespace eng
