/*
 * Moves a content rectangle under a viewport from drags, inertia and normalized positions,
 * measuring bounds in the viewport's local space. A drag records where pointer and content
 * started, each drag event places the content from that pair, and LateUpdate tracks velocity
 * during the drag, then coasts or springs back after it. CalculateOffset supplies the limits as
 * the shift that would cover the viewport again. Position writes go through SetContentPosition, so
 * a switched-off axis stays put.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace eng {
namespace {

// Turns an overshoot into a shorter stretch that grows ever more slowly and stays below viewSize,
// keeping the sign. An overshoot of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

const Camera* EventCameraOf(const Component& c) {
  Canvas* canvas = c.GetComponentInParent<Canvas>();
  return canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
}

// One step of a critically damped spring: e approximates exp(-x), and velocity is carried in and
// out so that successive frames join smoothly.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // A step that would pass the target lands on it and drops the velocity, so the spring does not
  // swing back and forth.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  Rect r = View()->rect();
  return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* c = content.get();
  RectTransform* v = View();
  glm::vec3 corners[4];
  c->GetWorldCorners(corners);
  Bounds b{glm::vec2(1e30f), glm::vec2(-1e30f)};
  for (auto& p : corners) {
    glm::vec2 local(v->InverseTransformPoint(p));
    b.min = glm::min(b.min, local);
    b.max = glm::max(b.max, local);
  }
  // Content smaller than the view counts as the view's size, placed by its pivot.
  Bounds view = ViewBounds();
  glm::vec2 size = b.max - b.min, viewSize = view.max - view.min;
  glm::vec2 centre = (b.min + b.max) * 0.5f;
  for (int i = 0; i < 2; ++i) {
    float excess = viewSize[i] - size[i];
    if (excess > 0) {
      // Holds the pivot's side in place while the size grows: content from 0 to 100 with pivot 1
      // in a view of 200 moves its centre from 50 to 0, so the top stays at 100.
      centre[i] -= excess * (c->pivot[i] - 0.5f);
      size[i] = viewSize[i];
    }
  }
  return {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the shift that would bring the content back over the view after a move by delta.
// ContentBounds is never smaller than the view, so at most one edge per axis can be exposed.
glm::vec2 ScrollRect::CalculateOffset(const glm::vec2& delta) const {
  glm::vec2 offset(0.0f);
  if (movementType == MovementType::Unrestricted || !content) return offset;
  Bounds view = ViewBounds(), b = ContentBounds();
  glm::vec2 min = b.min + delta, max = b.max + delta;
  if (horizontal) {
    if (min.x > view.min.x)
      offset.x = view.min.x - min.x;
    else if (max.x < view.max.x)
      offset.x = view.max.x - max.x;
  }
  if (vertical) {
    if (max.y < view.max.y)
      offset.y = view.max.y - max.y;
    else if (min.y > view.min.y)
      offset.y = view.min.y - min.y;
  }
  return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 p) {
  RectTransform* c = content.get();
  glm::vec2 cur = c->anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p != cur) c->set_anchoredPosition(p);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!content || !isActiveAndEnabled()) return;
  glm::vec2 local;
  // From where the press began, so the movement that started the drag is not lost.
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*View(), e.pressPosition, EventCameraOf(*this), local)) return;
  pointerStart_ = local;
  contentStart_ = content->anchoredPosition();
  velocity_ = glm::vec2(0.0f);
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !content) return;
  glm::vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*View(), e.position, EventCameraOf(*this), local)) return;
  glm::vec2 pos = contentStart_ + (local - pointerStart_);
  glm::vec2 offset = CalculateOffset(pos - content->anchoredPosition());
  pos += offset;
  if (movementType == MovementType::Elastic) {
    Bounds view = ViewBounds();
    glm::vec2 viewSize = view.max - view.min;
    // pos now sits at the edge, and part of the overshoot is given back: dragged 100 too far in a
    // view of 200, offset is -100 and the content ends about 43 past the edge.
    for (int i = 0; i < 2; ++i)
      if (offset[i] != 0) pos[i] -= RubberDelta(offset[i], viewSize[i]);
  }
  SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  const float dt = Time::unscaledDeltaTime();
  glm::vec2 pos = content->anchoredPosition();
  if (!dragging_ && dt > 0) {
    glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    for (int i = 0; i < 2; ++i) {
      if (movementType == MovementType::Elastic && offset[i] != 0) {
        float speed = velocity_[i];
        pos[i] = SmoothDamp(pos[i], pos[i] + offset[i], speed, elasticity, dt);
        velocity_[i] = std::abs(speed) < 1 ? 0 : speed;
      } else if (inertia) {
        // decelerationRate is the share of velocity left after one second, whatever the frame
        // rate: at 0.135, a speed of 1000 drops to 135.
        velocity_[i] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[i]) < 1) velocity_[i] = 0;
        pos[i] += velocity_[i] * dt;
      } else {
        velocity_[i] = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      // The move is applied first because CalculateOffset measures the content where it now
      // stands.
      SetContentPosition(pos);
      pos += CalculateOffset(glm::vec2(0.0f));
    }
    SetContentPosition(pos);
  } else if (dragging_ && inertia && dt > 0) {
    glm::vec2 v = (pos - prevPosition_) / dt;
    // The newest velocity is blended in by frame length, a fifth at 0.02 s, so one jerky frame
    // does not set the release speed.
    velocity_ = glm::mix(velocity_, v, std::min(dt * 10.0f, 1.0f));
  }
  prevPosition_ = content->anchoredPosition();
}

glm::vec2 ScrollRect::normalizedPosition() const {
  if (!content) return glm::vec2(0.0f);
  Bounds view = ViewBounds(), b = ContentBounds();
  glm::vec2 out(0.0f);
  for (int i = 0; i < 2; ++i) {
    float span = (b.max[i] - b.min[i]) - (view.max[i] - view.min[i]);
    out[i] = span <= 0 ? (view.min[i] > b.min[i] ? 1.0f : 0.0f) : (view.min[i] - b.min[i]) / span;
  }
  return out;
}

void ScrollRect::set_normalizedPosition(const glm::vec2& p) {
  if (!content) return;
  Bounds view = ViewBounds(), b = ContentBounds();
  glm::vec2 pos = content->anchoredPosition();
  for (int i = 0; i < 2; ++i) {
    float span = (b.max[i] - b.min[i]) - (view.max[i] - view.min[i]);
    if (span <= 0) continue;
    // Inverse of normalizedPosition: with view.min at -100 and a span of 300, p = 0.5 asks for a
    // content minimum of -250.
    float targetMin = view.min[i] - p[i] * span;
    pos[i] += targetMin - b.min[i];
  }
  SetContentPosition(pos);
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::set_horizontalNormalizedPosition(float v) { set_normalizedPosition({v, normalizedPosition().y}); }
void ScrollRect::set_verticalNormalizedPosition(float v) { set_normalizedPosition({normalizedPosition().x, v}); }

}  // namespace eng
