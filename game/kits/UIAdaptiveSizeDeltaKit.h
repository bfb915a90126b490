#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <vector>

namespace eng {
class Button;
class RectTransform;
}  // namespace eng

namespace qb::Palvo {

// A row (or column) of tab buttons whose chosen one grows to `maxVal` while
// the others shrink to `minVal`, along the row only. Button i of
// `TargetBtnList` resizes rectangle i of `TargetList`. The shop's tab bar
// carries one; it lives with that screen.
class UIAdaptiveSizeDeltaKit : public eng::Component {
 public:
  enum class DirectionType { Horizontal = 0, Vertical = 1 };

  // Seconds each resize takes.
  static constexpr float kResizeSeconds = 0.5f;

  DirectionType type = DirectionType::Horizontal;
  eng::Ease ease = eng::Ease::InOutCirc;
  std::vector<eng::Ref<eng::RectTransform>> TargetList;
  std::vector<eng::Ref<eng::Button>> TargetBtnList;
  // Kept from the row's editor settings; the row does not read them.
  bool autoCal = true;
  float delta = 20;
  bool startAdaptive = false;
  int maxId = 0;
  bool showLog = false;
  float maxVal = 0;
  float minVal = 0;

  // Binds button i to OnClick(i) when the two lists pair up one to one.
  void Start() override;

  // Rectangle `id` grows to maxVal, every other one shrinks to minVal.
  void OnClick(int id);
  void ResetButton() { OnClick(0); }
};

}  // namespace qb::Palvo
