/*
 * Draws one tinted quad over the rectangle, skipping fully transparent ones. A render texture
 * takes precedence over a plain one, and the two differ in vertical direction.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace eng {

void RawImage::Populate(const UiDrawContext& ctx, QuadBatch& batch) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  glm::vec4 color = DrawColor(ctx.alpha);
  if (color.a <= 0.0f) return;
  glm::vec3 corners[4];
  Corners(ctx, rt->rect(), corners);
  const float u0 = uvRect.xMin(), u1 = uvRect.xMax();
  if (texture) {
    // A render texture's first row is its bottom.
    const float v0 = uvRect.yMin(), v1 = uvRect.yMax();
    const glm::vec2 uvs[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    batch.AddQuad({nullptr, texture}, corners, uvs, color, ctx.clip);
  } else {
    // Plain textures have their top row first, so v is flipped: the default uvRect gives 1 at the
    // bottom and 0 at the top.
    const float vBottom = 1.0f - uvRect.yMin(), vTop = 1.0f - uvRect.yMax();
    const glm::vec2 uvs[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
    batch.AddQuad({texture2D, nullptr}, corners, uvs, color, ctx.clip);
  }
}

}  // namespace eng
