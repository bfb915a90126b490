/*
 * Follows each pointer from press to release and sends the matching events to UI objects.
 * FeedPointer is the single way in, for touches read by Update and for direct callers alike, and
 * passes each phase to Press, Move or Release. Press chooses the objects that own the press and
 * the drag, and the later steps keep to that choice whatever lies under the pointer by then.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <array>

namespace eng {
namespace {

// The nearest object, from `go` up, with an enabled component handling I.
template <class I>
GameObject* FindHandler(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return t->gameObject();
  return nullptr;
}

// The handlers are gathered first so that one adding or removing components
// does not disturb the walk; an object rarely has more than a few, which
// are gathered without touching the heap.
template <class I, class F>
void Send(GameObject* go, F&& call) {
  // Only this object's own components are called; finding the right parent is FindHandler's work.
  if (!go || !go->alive()) return;
  constexpr std::size_t kInline = 8;
  std::array<I*, kInline> inlineHandlers{};
  std::vector<I*> moreHandlers;
  std::size_t count = 0;
  for (const auto& c : go->components())
    if (c->alive() && c->isActiveAndEnabled())
      if (auto* h = dynamic_cast<I*>(c.get())) {
        // With ten handlers, eight go in the array and two in the vector; `count` reaches ten,
        // hence the double bound on the loop below.
        if (count < kInline) inlineHandlers[count] = h;
        else moreHandlers.push_back(h);
        ++count;
      }
  for (std::size_t i = 0; i < count && i < kInline; ++i) call(*inlineHandlers[i]);
  for (I* h : moreHandlers) call(*h);
}

}  // namespace

EventSystem* EventSystem::current() {
  auto& all = Registry<EventSystem>::All();
  return all.empty() ? nullptr : all.back();
}

void EventSystem::OnEnable() { Registry<EventSystem>::Add(this); }
void EventSystem::OnDisable() {
  Registry<EventSystem>::Remove(this);
  pointers_.clear();
}
EventSystem::~EventSystem() { Registry<EventSystem>::Remove(this); }

GameObject* EventSystem::RaycastTopmost(const glm::vec2& screen) const {
  // Layout comes first so that the hit test sees current rectangles. The result list is a shared
  // member, overwritten by the next raycast.
  Canvas::ForceUpdateCanvases();
  UiLayout::RaycastAll(screen, hits_);
  return hits_.empty() ? nullptr : hits_.front().gameObject;
}

EventSystem::Pointer* EventSystem::Down(int pointerId) {
  auto it = pointers_.find(pointerId);
  // Being in the map is not enough, since a lifted finger's entry stays there with `down` false.
  return it != pointers_.end() && it->second.down ? &it->second : nullptr;
}

const EventSystem::Pointer* EventSystem::Down(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.down ? &it->second : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  if (const Pointer* p = Down(pointerId)) return RaycastTopmost(p->data.position) != nullptr;
  if (pointerId == -1) return RaycastTopmost(glm::vec2(Input::mousePosition())) != nullptr;
  return false;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
  const Pointer* p = Down(pointerId);
  return p ? &p->data : nullptr;
}

void EventSystem::Update() {
  if (!readInput) return;
  for (const Touch& t : Input::touches()) FeedPointer(t.fingerId, t.phase, t.position);
}

void EventSystem::FeedPointer(int pointerId, TouchPhase phase, const glm::vec2& position) {
  if (phase == TouchPhase::Began) {
    // A second Began without an end closes the old press as cancelled: its object gets the up it
    // is owed, but no click.
    if (Pointer* held = Down(pointerId)) Release(*held, true);
    Pointer& p = pointers_[pointerId];
    p = Pointer{};
    p.down = true;
    p.data.pointerId = pointerId;
    p.data.position = p.data.pressPosition = position;
    Press(p);
    return;
  }
  Pointer* held = Down(pointerId);
  if (!held) return;
  Pointer& p = *held;
  // The delta needs the old position, so it is taken before the position is overwritten.
  p.data.delta = position - p.data.position;
  p.data.position = position;
  // A stationary finger goes through Move too, so a drag under way gets OnDrag with a zero delta.
  if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) {
    Move(p);
    return;
  }
  Release(p, phase == TouchPhase::Canceled);
  p = Pointer{};
}

void EventSystem::Press(Pointer& p) {
  GameObject* hit = RaycastTopmost(p.data.position);
  p.data.pointerEnter = hit;
  GameObject* press = FindHandler<IPointerDownHandler>(hit);
  // An object that handles only clicks can still own the press, which Release compares against.
  if (!press) press = FindHandler<IPointerClickHandler>(hit);
  p.press = press;
  p.drag = FindHandler<IDragHandler>(hit);
  p.data.pointerPress = press;
  p.data.pointerDrag = p.drag.get();
  p.data.eligibleForClick = true;
  Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
}

void EventSystem::Move(Pointer& p) {
  GameObject* drag = p.drag.get();
  if (!drag) return;
  p.data.pointerDrag = drag;
  if (!p.data.dragging) {
    // Measured from where the press began, not from the last step, so slow movement adds up. A
    // move of (6, 8) is 10 pixels and starts a drag at the default threshold.
    if (glm::distance(p.data.position, p.data.pressPosition) < dragThreshold) return;
    p.data.dragging = true;
    // A press that becomes a drag of something else is no longer a click.
    if (GameObject* press = p.press.get(); press && press != drag) {
      Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
      p.press.reset();
      p.data.pointerPress = nullptr;
    }
    // When the same object owns press and drag it keeps the press and gets its up on release, but
    // no click.
    p.data.eligibleForClick = false;
    Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
  }
  Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p.data); });
}

void EventSystem::Release(Pointer& p, bool cancelled) {
  GameObject* press = p.press.get();
  p.data.pointerPress = press;
  GameObject* hit = RaycastTopmost(p.data.position);
  p.data.pointerEnter = hit;
  // The up goes to the pressed object wherever the pointer is now, and before the click, so a
  // Button is no longer pressed when onClick runs.
  Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
  // Searching upward from the hit lets a release over a button's label count as one over the
  // button.
  if (!cancelled && press && p.data.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == press)
    Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
  // A drag that has begun is ended even when the touch is cancelled.
  if (GameObject* drag = p.drag.get(); drag && p.data.dragging) {
    p.data.pointerDrag = drag;
    Send<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
  }
  p.data.dragging = false;
}

}  // namespace eng
