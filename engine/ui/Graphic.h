#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderBackend.h"

#include <glm/glm.hpp>

namespace eng {

class Canvas;
class RectTransform;

// What a graphic needs to emit its triangles: where its rectangle is in the
// world, the alpha of the canvas groups above it, the mask clip (target
// pixels) and how many pixels one UI unit covers (for text).
struct UiDrawContext {
  glm::mat4 world{1.0f};
  float alpha = 1.0f;
  const Rect* clip = nullptr;
  float pixelScale = 1.0f;
  bool drawsPixels = false;
};

// Base of everything drawn on a canvas: colour and whether it catches
// pointer events (raycastTarget). Drawn in hierarchy order under its canvas.
class Graphic : public Component {
 public:
  bool raycastTarget = true;

  const Color& color() const { return color_; }
  void set_color(const Color& c) { color_ = c; }
  // A multiplier set by the button that drives this graphic (pressed,
  // disabled tints); the colour the game set stays as it was.
  const Color& tint() const { return tint_; }
  void set_tint(const Color& c) { tint_ = c; }

  RectTransform* rectTransform() const;
  // The root canvas this graphic draws on; null outside a canvas.
  Canvas* canvas() const;
  // Colour × tint × group alpha, as drawn.
  glm::vec4 DrawColor(float groupAlpha) const;

  virtual void Populate(const UiDrawContext& ctx, QuadBatch& batch) const = 0;
  // Whether a point in local space catches the pointer: inside the rectangle.
  virtual bool RaycastLocal(const glm::vec2& local) const;

 protected:
  // The rectangle's corners in the world, bottom-left first, clockwise.
  static void Corners(const UiDrawContext& ctx, const Rect& r, glm::vec3 (&out)[4]);

  Color color_ = Color::White();
  Color tint_ = Color::White();

 private:
  friend void RegisterUiComponents();
};

}  // namespace eng
