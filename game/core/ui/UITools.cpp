/*
 * Ties a rectangle's edges to its parent's through the anchors, so it keeps following when the
 * parent is resized.
 */
#include "game/core/ui/UITools.h"

#include "engine/ui/RectTransform.h"

namespace qb::UITools {

void FillRectTransform(eng::RectTransform* rect) {
  if (!rect) return;
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->set_offsetMin({0.0f, 0.0f});
  rect->set_offsetMax({0.0f, 0.0f});
}

}  // namespace qb::UITools
