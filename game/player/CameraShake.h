#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

namespace eng {
class Camera;
}

namespace qb {

enum class ShakeType { NONE = 0, HORIZONTAL = 1, VERTICAL = 2, ALL = 3 };

// One shake: which axes, how far (world units), how long (real seconds) and
// how often the position jumps (per second).
struct ShakeVaule {
  ShakeType shakeType = ShakeType::HORIZONTAL;
  float Range = 2;
  float Time = 0;
  float Freq = 0;
};

// The shake of the first-person camera, found by the walker when a piece
// starts. Lives on the main camera of the soldier. Each shot restarts the
// weapon's shake; it runs on real time so slow motion does not stretch it.
class CameraShake : public eng::Component {
 public:
  float frameTime = 0;
  bool isShake = false;
  eng::Ref<eng::Camera> m_Camera;
  glm::vec3 oriPos{0.0f};
  ShakeVaule value;

  void Awake() override;
  // After every Update, so the soldier's camera pinning does not undo it.
  void LateUpdate() override;

  void OpenShake(const ShakeVaule& shakeValue);
};

}  // namespace qb
