#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// The fonts text is drawn with: DejaVu Sans for Latin text and WenQuanYi
// Micro Hei for text with Chinese (or any other character DejaVu lacks).
// They are looked up at run time among the system's fonts; QB_FONT and
// QB_FONT_CJK, or SetFontFiles, name other files.
namespace Fonts {
void SetFontFiles(const std::string& latin, const std::string& cjk);
// The files in use; empty when none was found.
std::string LatinFile();
std::string CjkFile();
}  // namespace Fonts

// One piece of text to rasterise, in pixels.
struct TextRequest {
  std::string text;
  bool richText = true;
  int pixelSize = 14;
  glm::vec2 box{100.0f, 30.0f};  // the rectangle, in pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;      // wrap lines at the box's width
  bool truncate = true;  // drop lines below the box
  float lineSpacing = 1.0f;
  Color baseColor = Color::White();
};

struct TextBitmap {
  std::shared_ptr<Texture2D> texture;  // straight alpha, top row first
  // Where the bitmap goes, in pixels from the box's lower-left corner.
  glm::vec2 offset{0.0f};
  glm::vec2 size{0.0f};
  int lineCount = 0;
};

// Renders the text with SDL_ttf into `out.texture` (reused when given).
// Markup: <color=#rrggbb[aa]>…</color> and <color=name>; <b>, <i> and
// <size=n> are accepted and ignored. False (logged once) without fonts.
bool RasterizeText(const TextRequest& request, TextBitmap& out);

// True when the text holds colour markup (it must then be baked in colour).
bool HasColorMarkup(const std::string& text);
// The text without markup.
std::string StripMarkup(const std::string& text);

}  // namespace eng
