#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace eng {
class MeshRenderer;
class RectTransform;
}  // namespace eng

namespace qb {

// Keeps the 3D models shown inside a scrolling list within the list's
// window: every mesh under this object is cut to the window's rectangle on
// screen, followed each frame as the list moves. Sits on the scroll list;
// RegisterChangeShader takes in the meshes present when it is called (call
// it again after adding models).
class ScrollViewClipModelKit : public eng::Component {
 public:
  // The window the models are cut to; this object's own rectangle if unset.
  eng::Ref<eng::RectTransform> viewport;

  void RegisterChangeShader();
  void LateUpdate() override;
  // The window's rectangle in screen pixels; empty when it is on no canvas.
  bool WindowOnScreen(float& x, float& y, float& width, float& height) const;

 private:
  std::vector<eng::Ref<eng::MeshRenderer>> renderers_;
};

}  // namespace qb
