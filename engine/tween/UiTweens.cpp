/*
 * Builds the tweens that move a widget's colour, alpha, fill, size or anchored position. A getter
 * and a setter for one property go to DOTo, which binds the tween to the widget and registers it.
 * The lambdas keep the raw widget pointer and dereference it unchecked, so the widget must not be
 * null, and they rely on that binding to end the tween once the widget is destroyed.
 */
#include "engine/tween/UiTweens.h"

#include "engine/tween/ValueTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace eng {

Tween DOColor(Graphic* g, const Color& to, float duration) {
  return DOTo<glm::vec4>(
      g, [g] { return g->color().vec(); },
      [g](const glm::vec4& c) { g->set_color(Color(c.r, c.g, c.b, c.a)); }, to.vec(), duration);
}

Tween DOFade(Graphic* g, float alpha, float duration) {
  return DOTo<float>(
      g, [g] { return g->color().a; },
      [g](const float& a) {
        // The colour is read afresh at each step and only its alpha replaced, so red, green and
        // blue set meanwhile by other code survive.
        Color c = g->color();
        c.a = a;
        g->set_color(c);
      },
      alpha, duration);
}

Tween DOFade(CanvasGroup* group, float alpha, float duration) {
  return DOTo<float>(
      group, [group] { return group->alpha(); }, [group](const float& a) { group->set_alpha(a); }, alpha, duration);
}

// The end value is clamped so that a request for 1.5 heads for 1.0; each step is clamped too, as
// an ease may overshoot.
Tween DOFillAmount(Image* image, float to, float duration) {
  return DOTo<float>(
      image, [image] { return image->fillAmount(); },
      [image](const float& v) { image->set_fillAmount(std::clamp(v, 0.0f, 1.0f)); }, std::clamp(to, 0.0f, 1.0f),
      duration);
}

Tween DOSizeDelta(RectTransform* r, const glm::vec2& to, float duration, bool snapping) {
  return DOTo<glm::vec2>(
             r, [r] { return r->sizeDelta(); }, [r](const glm::vec2& s) { r->set_sizeDelta(s); }, to, duration)
      .SetSnapping(snapping);
}

Tween DOAnchorPos(RectTransform* r, const glm::vec2& to, float duration, bool snapping) {
  return DOTo<glm::vec2>(
             r, [r] { return r->anchoredPosition(); }, [r](const glm::vec2& p) { r->set_anchoredPosition(p); }, to,
             duration)
      .SetSnapping(snapping);
}

namespace {
Tween AnchorAxis(RectTransform* r, int axis, float to, float duration, bool snapping) {
  return DOTo<float>(
             r, [r, axis] { return r->anchoredPosition()[axis]; },
             [r, axis](const float& v) {
               // Re-reading the whole position leaves the other axis alone, so an X and a Y tween
               // can run together.
               glm::vec2 p = r->anchoredPosition();
               p[axis] = v;
               r->set_anchoredPosition(p);
             },
             to, duration)
      .SetSnapping(snapping);
}
}  // namespace

Tween DOAnchorPosX(RectTransform* r, float to, float d, bool s) { return AnchorAxis(r, 0, to, d, s); }
Tween DOAnchorPosY(RectTransform* r, float to, float d, bool s) { return AnchorAxis(r, 1, to, d, s); }

Tween DOAnchorPos3D(RectTransform* r, const glm::vec3& to, float duration, bool snapping) {
  return DOTo<glm::vec3>(
             r, [r] { return r->anchoredPosition3D(); }, [r](const glm::vec3& p) { r->set_anchoredPosition3D(p); },
             to, duration)
      .SetSnapping(snapping);
}

}  // namespace eng
