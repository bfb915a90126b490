#pragma once

#include "engine/core/Component.h"

#include <algorithm>

namespace eng {

// Fades, disables or lets clicks through a whole subtree: alpha multiplies
// every graphic beneath (nested groups multiply), interactable gates the
// buttons beneath, blocksRaycasts false lets the pointer pass through.
class CanvasGroup : public Component {
 public:
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float alpha() const { return alpha_; }
  void set_alpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

 private:
  friend void RegisterUiComponents();
  float alpha_ = 1.0f;
};

}  // namespace eng
