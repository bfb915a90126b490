/*
 * Turns drag and zoom events into an orbit around a target. Drags add up in m_RotationAngle, the
 * rotation is rebuilt from those angles, and the position is then set back from the target along
 * the new forward, so rotation has to be updated before position.
 */
#include "game/level/CameraController.h"

#include "engine/core/GameObject.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace qb {

void CameraController::Awake() {
  InputManager::Instance().RegisterInputEvent({this, &CameraController::UpdateInputEvent});
}

void CameraController::SetFollowTarget(eng::Transform* target) {
  // A null target is ignored, so the old one stays followed.
  if (!target || m_FollowTarget.get() == target) return;
  m_FollowTarget = target;
  UpdateRotation(glm::vec2(0.0f));
  UpdatePosition();
}

void CameraController::UpdateInputEvent(const InputManager::EventArg& arg) {
  if (arg.eventType == InputManager::EventType::ScreenMove) {
    UpdateRotation(glm::vec2(arg.offset.x, arg.offset.y));
    UpdatePosition();
  } else if (arg.eventType == InputManager::EventType::Zoom) {
    // A positive scale moves closer: from 6, a scale of 0.2 gives 4, and 1 gives -4, held at 1.
    m_FollowDistance = std::clamp(m_FollowDistance + arg.scale * -10.0f, m_MinDistance, m_MaxDistance);
  }
}

void CameraController::UpdateRotation(const glm::vec2& touchOffset) {
  // In degrees; a zero offset just reapplies the angles, as SetFollowTarget does.
  m_RotationAngle.x -= touchOffset.y * 0.2f;
  m_RotationAngle.y += touchOffset.x * 0.2f;
  // About the world up axis first, then about the world right axis.
  const glm::quat yaw = glm::angleAxis(glm::radians(m_RotationAngle.y), glm::vec3(0, 1, 0));
  const glm::quat pitch = glm::angleAxis(glm::radians(m_RotationAngle.x), glm::vec3(1, 0, 0));
  transform()->set_rotation(yaw * pitch);
}

void CameraController::UpdatePosition() {
  eng::Transform* target = m_FollowTarget.get();
  if (!target) return;
  transform()->set_position(target->position() + glm::vec3(0, m_FollowHeight, 0) -
                            transform()->forward() * m_FollowDistance);
}

}  // namespace qb
