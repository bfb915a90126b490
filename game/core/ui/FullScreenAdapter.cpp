/*
 * Sizes a background image once, in Start, from the canvas above it and the sprite's own size.
 * Scale picks one factor and Start applies it to both sides, so the picture is never distorted.
 */
#include "game/core/ui/FullScreenAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace qb {

// When the canvas exceeds the sprite on one side only, that side decides: canvas 1200x800 with
// sprite 1000x900 gives 1.2, so 1200x1080. When it exceeds neither, the larger ratio wins: canvas
// 1000x1500 with sprite 2000x2000 gives 0.75, so 1500x1500.
float FullScreenAdapter::Scale(const glm::vec2& canvas, const glm::vec2& texture) {
  const float kw = canvas.x / texture.x;
  const float kh = canvas.y / texture.y;
  const bool wider = canvas.x > texture.x;
  const bool taller = canvas.y > texture.y;
  if (wider && taller) return std::min(kw, kh);
  if (wider) return kw;
  if (taller) return kh;
  return std::max(kw, kh);
}

void FullScreenAdapter::Start() {
  auto* image = GetComponent<eng::Image>();
  if (!image || !image->sprite) return;
  // The search starts at the parent, so a Canvas on the image's own object is not used.
  eng::Canvas* canvas = transform()->parent() ? transform()->parent()->gameObject()->GetComponentInParent<eng::Canvas>()
                                              : nullptr;
  eng::RectTransform* canvasRect = canvas ? canvas->rectTransform() : nullptr;
  eng::RectTransform* rect = image->rectTransform();
  const glm::vec2 texture = image->sprite->size();
  // Scale divides by both sprite sides, so neither may be zero.
  if (!canvasRect || !rect || texture.x <= 0 || texture.y <= 0) return;
  const float k = Scale(canvasRect->rect().size(), texture);
  rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, k * texture.x);
  rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, k * texture.y);
}

}  // namespace qb
