#pragma once

#include "game/input/InputManager.h"

#include "engine/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {
class Transform;
}

namespace qb {

// An orbit camera that follows a target and turns and zooms with the touch
// dispatcher's drags and pinches. A ready kit piece: nothing in a level
// places it; it listens from its creation to its destruction.
class CameraController : public eng::Component {
 public:
  static constexpr float m_MaxDistance = 50;
  static constexpr float m_MinDistance = 1;

  float m_FollowHeight = 3;
  float m_FollowDistance = 6;
  eng::Ref<eng::Transform> m_FollowTarget;
  glm::vec3 m_RotationAngle{0.0f};

  void Awake() override;

  void SetFollowTarget(eng::Transform* target);
  void UpdateInputEvent(const InputManager::EventArg& arg);
  void UpdateRotation(const glm::vec2& touchOffset);
  void UpdatePosition();
};

}  // namespace qb
