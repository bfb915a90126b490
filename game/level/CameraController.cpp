#include "game/level/CameraController.h"

namespace qb {
void CameraController::Awake() {}
void CameraController::OnDestroy() {}
void CameraController::SetFollowTarget(eng::Transform*) {}
void CameraController::UpdateInputEvent(const InputManager::EventArg&) {}
void CameraController::UpdateRotation(const glm::vec2&) {}
void CameraController::UpdatePosition() {}
}  // namespace qb
