/*
 * Supplies what drawn UI elements share: finding their canvas, combining their colours, testing
 * pointer hits and turning a local rectangle into world corners. A subclass's Populate takes its
 * colour from DrawColor and can place its quad with Corners.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const {
  Canvas* found = nullptr;
  // The walk goes on to the root and each enabled canvas overwrites the last, so the outermost one
  // wins over nested ones.
  for (Transform* t = transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) found = c;
  return found;
}

glm::vec4 Graphic::DrawColor(float groupAlpha) const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * groupAlpha};
}

bool Graphic::RaycastLocal(const glm::vec2& local) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return false;
  Rect r = rt->rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

void Graphic::Corners(const UiDrawContext& ctx, const Rect& r, glm::vec3 (&out)[4]) {
  auto at = [&](float x, float y) { return glm::vec3(ctx.world * glm::vec4(x, y, 0.0f, 1.0f)); };
  out[0] = at(r.xMin(), r.yMin());
  out[1] = at(r.xMin(), r.yMax());
  out[2] = at(r.xMax(), r.yMax());
  out[3] = at(r.xMax(), r.yMin());
}

}  // namespace eng
