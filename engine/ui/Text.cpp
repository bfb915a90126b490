/*
 * Draws a label as one textured quad, rasterising only when something that shapes the bitmap has
 * changed. Populate builds a request in device pixels, compares a key made from the same inputs
 * with the cached one, refills the cache if they differ, and scales the result back to local units
 * for the batch.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

#include <cmath>

namespace eng {

void Text::Populate(const UiDrawContext& ctx, QuadBatch& batch) const {
  if (!ctx.drawsPixels || text_.empty()) return;
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  glm::vec4 color = DrawColor(ctx.alpha);
  if (color.a <= 0.0f) return;
  const float scale = ctx.pixelScale > 0 ? ctx.pixelScale : 1.0f;
  const bool colored = supportRichText && HasColorMarkup(text_);
  TextRequest req;
  req.text = text_;
  req.richText = supportRichText;
  req.pixelSize = static_cast<int>(std::lround(fontSize * scale));
  req.box = {std::round(r.width * scale), std::round(r.height * scale)};
  req.alignment = alignment;
  req.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  req.truncate = verticalOverflow == VerticalWrapMode::Truncate;
  req.lineSpacing = lineSpacing;
  // Colour runs are baked with the text's own colour around them; plain
  // text is baked white and tinted, so colour fades cost nothing.
  req.baseColor = colored ? Color(color.r, color.g, color.b, 1.0f) : Color::White();
  // Holds each input that alters the pixels; a new request setting must join it, or the old bitmap
  // stays on screen.
  std::string key = text_ + '\x1f' + std::to_string(req.pixelSize) + '\x1f' + std::to_string(req.box.x) + 'x' +
                    std::to_string(req.box.y) + '\x1f' + std::to_string(static_cast<int>(alignment)) +
                    std::to_string(req.wrap) + std::to_string(req.truncate) + std::to_string(lineSpacing) +
                    std::to_string(supportRichText);
  if (colored)
    key += '\x1f' + std::to_string(color.r) + ',' + std::to_string(color.g) + ',' + std::to_string(color.b);
  if (key != cache_.key || !cache_.bitmap.texture) {
    cache_.key = key;
    if (!RasterizeText(req, cache_.bitmap)) {
      // The key is already stored, so the zero size stops a texture left from earlier text from
      // being drawn for this one.
      cache_.bitmap.size = glm::vec2(0.0f);
      return;
    }
  }
  const TextBitmap& bm = cache_.bitmap;
  if (!bm.texture || bm.size.x <= 0 || bm.size.y <= 0) return;
  // Pixels back to local units: at scale 2, a bitmap 100 pixels wide covers 50.
  Rect quad(r.x + bm.offset.x / scale, r.y + bm.offset.y / scale, bm.size.x / scale, bm.size.y / scale);
  glm::vec3 corners[4];
  Corners(ctx, quad, corners);
  const glm::vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  // Coloured text has its rgb baked in, so only alpha is applied here.
  glm::vec4 tint = colored ? glm::vec4(1, 1, 1, color.a) : color;
  batch.AddQuad({bm.texture, nullptr}, corners, uvs, tint, ctx.clip);
}

}  // namespace eng
