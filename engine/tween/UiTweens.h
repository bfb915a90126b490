#pragma once

#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace eng {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tweens of UI widgets, bound to the widget they drive. Images and texts are
// graphics, so DOColor and DOFade serve both.
Tween DOColor(Graphic* graphic, const Color& to, float duration);
// The colour's alpha only.
Tween DOFade(Graphic* graphic, float alpha, float duration);
// A whole subtree's alpha.
Tween DOFade(CanvasGroup* group, float alpha, float duration);
// Fill amounts stay within 0..1.
Tween DOFillAmount(Image* image, float to, float duration);
Tween DOSizeDelta(RectTransform* rect, const glm::vec2& to, float duration, bool snapping = false);
Tween DOAnchorPos(RectTransform* rect, const glm::vec2& to, float duration, bool snapping = false);
Tween DOAnchorPosX(RectTransform* rect, float to, float duration, bool snapping = false);
Tween DOAnchorPosY(RectTransform* rect, float to, float duration, bool snapping = false);
Tween DOAnchorPos3D(RectTransform* rect, const glm::vec3& to, float duration, bool snapping = false);

}  // namespace eng
