#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

namespace eng {
class Camera;
}

namespace qb {

// The shake of the first-person camera, found by the walker when a piece
// starts. Lives on the main camera of the soldier.
// The weapon's recoil shake comes with the weapons issue (issue 15); until
// then it only keeps its resting position.
class CameraShake : public eng::Component {
 public:
  float frameTime = 0;
  bool isShake = false;
  eng::Ref<eng::Camera> m_Camera;
  glm::vec3 oriPos{0.0f};

  void Awake() override;
};

}  // namespace qb
