/*
 * Cuts the meshes below a scroll list to the list's window on screen. RegisterChangeShader
 * collects the meshes and marks them as clipped, then LateUpdate measures the window and hands the
 * same rectangle to each one.
 */
#include "game/kits/ScrollViewClipModelKit.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace qb {

void ScrollViewClipModelKit::RegisterChangeShader() {
  renderers_.clear();
  // Hidden tiles too: they keep their cut when they show again.
  for (eng::MeshRenderer* renderer : GetComponentsInChildren<eng::MeshRenderer>(true)) {
    renderer->clipped = true;
    renderers_.emplace_back(renderer);
  }
  // Sets the rectangle right away, so newly marked meshes do not wait for the next LateUpdate with
  // an old one.
  LateUpdate();
}

bool ScrollViewClipModelKit::WindowOnScreen(float& x, float& y, float& width, float& height) const {
  const eng::RectTransform* window = viewport ? viewport.get() : gameObject()->GetComponent<eng::RectTransform>();
  auto* canvas = gameObject()->GetComponentInParent<eng::Canvas>();
  if (!window || !canvas) return false;
  eng::Canvas* root = canvas->rootCanvas();
  const eng::Camera* camera = root ? root->eventCamera() : nullptr;
  glm::vec3 corners[4];
  window->GetWorldCorners(corners);
  // The extremes start inside out so that the first corner replaces both. Taking the minimum and
  // maximum gives an upright box even for a rotated window: corners spanning (100, 50) to (500,
  // 350) yield 400 by 300.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec3& corner : corners) {
    const glm::vec2 s = eng::RectTransformUtility::WorldToScreenPoint(camera, corner);
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
  }
  x = lo.x;
  y = lo.y;
  width = hi.x - lo.x;
  height = hi.y - lo.y;
  return true;
}

void ScrollViewClipModelKit::LateUpdate() {
  if (renderers_.empty()) return;
  eng::Rect window;
  // Off every canvas nothing of the list shows: cut the models away too.
  if (!WindowOnScreen(window.x, window.y, window.width, window.height)) window = eng::Rect();
  // A reference can come back null, and such entries are skipped here; they leave the list when
  // RegisterChangeShader next rebuilds it.
  for (const auto& ref : renderers_)
    if (eng::MeshRenderer* renderer = ref.get()) renderer->clip = window;
}

}  // namespace qb
