/*
 * Computes rectangles from anchors, pivot and size delta, and keeps the anchored position in step
 * with the transform's local position. Place writes both and records the local position, parent
 * and anchor reference it used; anchoredPosition compares against that record to see whether
 * something else moved the transform. A pending position reaches the local position only at the
 * next sync.
 */
#include "engine/ui/RectTransform.h"

namespace eng {

Rect RectTransform::RectIn(const glm::vec2& parentSize) const {
  // The local origin is the pivot. Stretched over a parent 400 wide with a size delta of -20, the
  // width is 380, and a pivot of 0.5 puts the left edge at -190.
  glm::vec2 size = parentSize * (anchorMax - anchorMin) + sizeDelta_;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
  glm::vec2 parentSize(0.0f);
  // Each call climbs the chain of RectTransform parents, since sizes are not cached; any other
  // parent, or none, counts as size zero.
  if (auto* p = dynamic_cast<const RectTransform*>(parent())) parentSize = p->rect().size();
  return RectIn(parentSize);
}

glm::vec2 RectTransform::AnchorReferenceIn(const Rect& pr) const {
  return pr.min() + pr.size() * glm::mix(anchorMin, anchorMax, pivot);
}

glm::vec2 RectTransform::AnchorReference() const {
  auto* p = dynamic_cast<const RectTransform*>(parent());
  return p ? AnchorReferenceIn(p->rect()) : glm::vec2(0.0f);
}

glm::vec2 RectTransform::anchoredPosition() const {
  glm::vec2 local(localPosition());
  // Before the first sync, a pending value wins; otherwise the answer is derived from the local
  // position.
  if (!synced_) return pendingAnchored_ ? anchored_ : local - AnchorReference();
  // The local position was changed directly, so it takes over. The stored reference still fits
  // unless the parent changed too.
  if (local != syncedLocal_) return local - (parent() != syncedParent_ ? AnchorReference() : anchorRef_);
  return anchored_;
}

void RectTransform::set_anchoredPosition(const glm::vec2& p) { Place(p, AnchorReference()); }

// Takes the parent's rectangle from the caller, which spares the climb through the ancestors that
// SyncLayout makes.
void RectTransform::SyncLayoutIn(const Rect& parentRect) {
  glm::vec2 anchored = anchoredPosition();
  Place(anchored, parent() ? AnchorReferenceIn(parentRect) : glm::vec2(0.0f));
}

void RectTransform::Place(const glm::vec2& p, const glm::vec2& reference) {
  anchored_ = p;
  anchorRef_ = reference;
  glm::vec3 local = localPosition();
  local.x = anchorRef_.x + p.x;
  local.y = anchorRef_.y + p.y;
  set_localPosition(local);
  syncedLocal_ = glm::vec2(local);
  syncedParent_ = parent();
  synced_ = true;
  pendingAnchored_ = false;
}

void RectTransform::SetAnchoredPending(const glm::vec2& p) {
  anchored_ = p;
  pendingAnchored_ = true;
  synced_ = false;
}

// Not a no-op: writing the value back measures the anchor reference afresh, so the element follows
// a resized parent, and it settles a pending position.
void RectTransform::SyncLayout() { set_anchoredPosition(anchoredPosition()); }

glm::vec3 RectTransform::anchoredPosition3D() const {
  glm::vec2 a = anchoredPosition();
  return {a.x, a.y, localPosition().z};
}

void RectTransform::set_anchoredPosition3D(const glm::vec3& p) {
  // Depth goes in first because Place rereads the local position and replaces only x and y.
  glm::vec3 local = localPosition();
  local.z = p.z;
  set_localPosition(local);
  syncedLocal_ = glm::vec2(local);
  set_anchoredPosition({p.x, p.y});
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot); }

void RectTransform::set_offsetMin(const glm::vec2& v) {
  // Moves the lower-left edges and leaves the upper-right ones in place. With pivot 0.5, size
  // delta 100 and position 0, raising the offset from -50 to -30 gives size 80 and position 10, so
  // the other offset stays 50.
  glm::vec2 offset = v - offsetMin();
  glm::vec2 anchored = anchoredPosition();
  sizeDelta_ -= offset;
  set_anchoredPosition(anchored + offset * (glm::vec2(1.0f) - pivot));
}

void RectTransform::set_offsetMax(const glm::vec2& v) {
  glm::vec2 offset = v - offsetMax();
  glm::vec2 anchored = anchoredPosition();
  sizeDelta_ += offset;
  set_anchoredPosition(anchored + offset * pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = axis == Axis::Horizontal ? 0 : 1;
  glm::vec2 parentSize(0.0f);
  if (auto* p = dynamic_cast<const RectTransform*>(parent())) parentSize = p->rect().size();
  // Stores only what the anchors do not already provide: a size of 250 under a 400 parent with
  // anchors 0 to 0.5 leaves 50.
  sizeDelta_[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::GetLocalCorners(glm::vec3 (&c)[4]) const {
  Rect r = rect();
  c[0] = {r.xMin(), r.yMin(), 0};
  c[1] = {r.xMin(), r.yMax(), 0};
  c[2] = {r.xMax(), r.yMax(), 0};
  c[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(glm::vec3 (&c)[4]) const {
  GetLocalCorners(c);
  glm::mat4 m = localToWorldMatrix();
  for (auto& p : c) p = glm::vec3(m * glm::vec4(p, 1.0f));
}

}  // namespace eng
