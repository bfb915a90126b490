#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace eng {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A UTF-8 label. Drawn with the packaged fonts (the CJK font when the text
// needs it), rasterised at the canvas's pixel scale whenever its text, size,
// rectangle or scale change. Rich text understands <color=...> runs.
class Text : public Graphic {
 public:
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool supportRichText = true;
  float lineSpacing = 1.0f;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }

  void Populate(const UiDrawContext& ctx, QuadBatch& batch) const override;
  // The bitmap of the last draw; empty before one (and always headless).
  const TextBitmap& bitmap() const { return cache_.bitmap; }

 private:
  friend void RegisterUiComponents();
  // A copy draws its own bitmap; it must not share the original's texture.
  struct Cache {
    TextBitmap bitmap;
    std::string key;
    Cache() = default;
    Cache(const Cache&) {}
    Cache& operator=(const Cache&) { return *this; }
  };
  std::string text_;
  mutable Cache cache_;
};

}  // namespace eng
