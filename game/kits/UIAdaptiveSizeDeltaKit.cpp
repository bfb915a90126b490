/*
 * Resizes a set of rectangles so that the one belonging to the tapped button is large and the rest
 * small. Start ties each button to its index, and OnClick starts one tween per rectangle.
 */
#include "game/kits/UIAdaptiveSizeDeltaKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace qb::Palvo {

void UIAdaptiveSizeDeltaKit::Start() {
  if (!TargetList.empty() && TargetList.size() == TargetBtnList.size()) {
    for (size_t i = 0; i < TargetBtnList.size(); ++i) {
      if (!TargetBtnList[i]) continue;
      const int id = static_cast<int>(i);
      Keep(TargetBtnList[i]->onClick.AddListener([this, id] { OnClick(id); }));
    }
  } else if (!TargetList.empty() || !TargetBtnList.empty()) {
    // Only the button binding is dropped on a mismatch. OnClick and ResetButton still resize
    // whatever TargetList holds. Two empty lists raise no error.
    eng::Log::Error("UIAdaptiveSizeDeltaKit on " + gameObject()->name() + ": " + std::to_string(TargetList.size()) +
                    " rectangles for " + std::to_string(TargetBtnList.size()) + " buttons");
  }
  if (showLog) {
    eng::Log::Error("最大值: " + std::to_string(maxVal));
    eng::Log::Error("最小值: " + std::to_string(minVal));
  }
}

void UIAdaptiveSizeDeltaKit::OnClick(int id) {
  for (size_t i = 0; i < TargetList.size(); ++i) {
    eng::RectTransform* rect = TargetList[i].get();
    if (!rect) continue;
    const float size = static_cast<int>(i) == id ? maxVal : minVal;
    // Starting from the current size keeps the other dimension: a horizontal (120, 80) with maxVal
    // 200 heads for (200, 80).
    glm::vec2 to = rect->sizeDelta();
    if (type == DirectionType::Horizontal) {
      to.x = size;
    } else {
      to.y = size;
    }
    eng::DOSizeDelta(rect, to, kResizeSeconds).SetEase(ease);
  }
}

}  // namespace qb::Palvo
