#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace eng {
class Image;
class Transform;
}  // namespace eng

namespace qb {

// The crosshair widget: four arms that close in and redden while a finger is
// down, spread and whiten when it lifts, and kick outward on every shot.
// Made by UIAim from the current weapon's crosshair template beneath it;
// lives until a different weapon's widget replaces it.
class UIAimKit : public eng::Component {
 public:
  eng::Ref<eng::Transform> left;
  eng::Ref<eng::Transform> right;
  eng::Ref<eng::Transform> up;
  eng::Ref<eng::Transform> down;
  std::vector<eng::Ref<eng::Image>> my_AimUIArray;
  eng::Ease ease = eng::Ease::Linear;
  std::int32_t count = 0;
  std::int32_t maxCount = 0;
  glm::vec3 leftAimPos{0.0f};
  glm::vec3 rightAimPos{0.0f};
  glm::vec3 upAimPos{0.0f};
  glm::vec3 downAimPos{0.0f};
  bool isSendTouchMsg = false;
  bool isSendLeaveMsg = false;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void PlayerTouchScreen();
  void PlayerLeaveScreen();
  // The closed, red state.
  void MoveToAimPos(float time);
  // The open, white state, each arm `distance` from the centre.
  void MoveToNoTargetPos(float distance, float time);
  // One shot's kick outward.
  void DoElastic(float distance, float time);
  void BackOrigin(float time);
  void AimFade(const eng::Color& color, float time);
  void ShowAimUI();
  void HideAimUI();

 private:
  // The arms are on their way to (or at) the open positions.
  bool opening_ = false;
};

}  // namespace qb
