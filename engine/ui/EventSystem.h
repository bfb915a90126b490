#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/Touch.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiLayout.h"

#include <glm/glm.hpp>

#include <map>
#include <vector>

namespace eng {

class GameObject;

// Routes pointers to the UI. Each frame it reads the touches from Input (a
// desktop mouse arrives as a touch) and sends pointer down, up and click to
// the top-most raycast target under each one, or to the nearest parent that
// handles the event; drags go to scroll areas. A release is a click only
// over the object that took the press, and not after a drag. Tests and the
// bot may feed pointers directly.
class EventSystem : public Component {
 public:
  // Pixels a press must move before it becomes a drag.
  float dragThreshold = 10.0f;
  // Off: only FeedPointer moves pointers.
  bool readInput = true;

  // The most recently enabled event system.
  static EventSystem* current();

  // Whether the pointer is over a raycast target now: the mouse for -1, else
  // the pointer (finger) with that id while it is down.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // The top-most raycast target at a screen point, or null.
  GameObject* RaycastTopmost(const glm::vec2& screenPoint) const;

  void FeedPointer(int pointerId, TouchPhase phase, const glm::vec2& position);
  // The pointer's state while it is down; null otherwise.
  const PointerEventData* pointer(int pointerId) const;

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  ~EventSystem() override;

 private:
  struct Pointer {
    PointerEventData data;
    Ref<GameObject> press, drag;
    // A finger's entry stays after it lifts (marked up) so the next touch of
    // that finger reuses it instead of allocating a new one.
    bool down = false;
  };
  Pointer* Down(int pointerId);
  const Pointer* Down(int pointerId) const;
  void Press(Pointer& p);
  void Move(Pointer& p);
  void Release(Pointer& p, bool cancelled);
  std::map<int, Pointer> pointers_;
  mutable std::vector<UiLayout::RaycastHit> hits_;
};

}  // namespace eng
