#pragma once

#include "engine/core/Transform.h"
#include "engine/render/Rect.h"

#include <glm/glm.hpp>

namespace eng {

// The transform of a UI object: a rectangle placed in its parent's rectangle
// by anchors (fractions of the parent), a pivot (a fraction of itself), an
// anchored position (pivot relative to the anchor point) and a size delta
// (size beyond what the anchors span). As with any transform, the local
// position is what the world pose is made of; the anchored position is kept
// when the parent's rectangle or the anchors change, and the local position
// follows at the next layout (or at once when set here).
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};

  glm::vec2 anchoredPosition() const;
  void set_anchoredPosition(const glm::vec2& p);
  glm::vec3 anchoredPosition3D() const;
  void set_anchoredPosition3D(const glm::vec3& p);
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void set_sizeDelta(const glm::vec2& s) { sizeDelta_ = s; }
  // Lower-left and upper-right corners relative to the anchors.
  glm::vec2 offsetMin() const;
  void set_offsetMin(const glm::vec2& v);
  glm::vec2 offsetMax() const;
  void set_offsetMax(const glm::vec2& v);
  // The rectangle in local space (origin at the pivot).
  Rect rect() const;
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // World corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(glm::vec3 (&corners)[4]) const;
  void GetLocalCorners(glm::vec3 (&corners)[4]) const;

  // Moves the local position to where the anchored position now belongs
  // (after the parent's rectangle, the anchors or the pivot changed).
  void SyncLayout();
  // The same, given the parent's rectangle (the layout pass walks parents first).
  void SyncLayoutIn(const Rect& parentRect);
  // The rectangle this transform would have inside a parent rectangle of that size.
  Rect RectIn(const glm::vec2& parentSize) const;
  // Sets the anchored position for the next layout pass without touching the
  // local position yet (layout groups place many children at once).
  void SetAnchoredPending(const glm::vec2& p);

 private:
  friend void RegisterUiComponents();
  glm::vec2 AnchorReference() const;
  glm::vec2 AnchorReferenceIn(const Rect& parentRect) const;
  void Place(const glm::vec2& anchored, const glm::vec2& reference);

  glm::vec2 sizeDelta_{100.0f, 100.0f};
  glm::vec2 anchored_{0.0f};
  glm::vec2 anchorRef_{0.0f};
  glm::vec2 syncedLocal_{0.0f};
  const Transform* syncedParent_ = nullptr;
  bool synced_ = false;
  bool pendingAnchored_ = false;
};

}  // namespace eng
