/*
 * Turns held directions into click, long-press and fire events. Keys and on-screen buttons share
 * one path: a press records the direction and time, Update watches for the long press, and the
 * release decides which event ends the hold. The fields isDown, isLongPressing and directionType
 * describe that single hold, so both sources compete for it.
 */
#include "game/input/Control.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace qb {

namespace {
float Now() { return static_cast<float>(eng::Time::time()); }
}  // namespace

glm::ivec3 Control::UnitVector(DirectionType direction) {
  switch (direction) {
    case DirectionType::Up: return {0, 1, 0};
    case DirectionType::Down: return {0, -1, 0};
    case DirectionType::Left: return {-1, 0, 0};
    case DirectionType::Right: return {1, 0, 0};
    case DirectionType::None: break;
  }
  return {0, 0, 0};
}

// The list refuses duplicates, while OnInputEvent does the calling; the two must change together.
void Control::RegisterInputEvent(const Delegate& eventFunc) {
  if (!AddUnique(m_EventDelegates, eventFunc)) return;
  OnInputEvent.Add(eventFunc);
  // The listener may outlive this control, so its cleanup holds a Ref and checks it instead of
  // using a bare pointer.
  eng::Ref<Control> self(this);
  EndWithReceiver(eventFunc, [self](const Delegate& d) {
    if (Control* control = self.get()) control->UnRegisterInputEvent(d);
  });
}

void Control::UnRegisterInputEvent(const Delegate& eventFunc) {
  if (!eventFunc) return;
  RemoveAll(m_EventDelegates, eventFunc);
  while (OnInputEvent.Contains(eventFunc)) OnInputEvent.Remove(eventFunc);
}

void Control::Update() {
  // Keys are read first, so a key let go in the very frame the delay runs out still ends as a
  // click.
  ReadKeys();
  if (isDown && !isLongPressing && Now() - downTime > delay) {
    eng::Log::Info("长按");
    downTime = Now();
    Send(directionType, EventType::LongPressing, posChange);
    // Keeps LongPressing to one event per hold and tells UpEvent to finish with LongPressEnd. With
    // a delay of 0.2, a release after 0.15 seconds is a click, while a hold of 0.5 sends both
    // long-press events.
    isLongPressing = true;
  }
}

void Control::ReadKeys() {
  struct Binding {
    eng::KeyCode arrow, letter;
    DirectionType direction;
  };
  static constexpr Binding kBindings[] = {
      {eng::KeyCode::UpArrow, eng::KeyCode::W, DirectionType::Up},
      {eng::KeyCode::DownArrow, eng::KeyCode::S, DirectionType::Down},
      {eng::KeyCode::LeftArrow, eng::KeyCode::A, DirectionType::Left},
      {eng::KeyCode::RightArrow, eng::KeyCode::D, DirectionType::Right},
  };
  for (const Binding& b : kBindings) {
    // Press comes before release, so a tap that starts and ends within one frame still gives a
    // click. Arrow and letter count as the same direction, and letting go of either ends the hold.
    if (eng::Input::GetKeyDown(b.arrow) || eng::Input::GetKeyDown(b.letter)) PressDirection(b.direction);
    if (eng::Input::GetKeyUp(b.arrow) || eng::Input::GetKeyUp(b.letter)) UpEvent(b.direction);
  }
}

void Control::PressDirection(DirectionType direction) {
  posChange = UnitVector(direction);
  DownEvent(direction);
}

void Control::DownEvent(DirectionType direction) {
  if (isDown) return;
  isDown = true;
  downTime = Now();
  directionType = direction;
}

void Control::UpEvent(DirectionType direction) {
  // The release of a direction that was refused while another was held must not end that other
  // hold.
  if (!isDown || directionType != direction) return;
  if (isLongPressing) {
    Send(direction, EventType::LongPressEnd, {0, 0, 0});
  } else {
    Send(direction, EventType::Click, posChange);
  }
  isDown = false;
  isLongPressing = false;
}

// Ignored while a direction is held. Only the event type is set, so the direction and pos are
// those of the last event sent.
void Control::OnFire() {
  if (isDown) return;
  eventArg.eventType = EventType::Fire;
  const EventArg arg = eventArg;
  OnInputEvent.Invoke(arg);
}

void Control::Send(DirectionType direction, EventType type, const glm::ivec3& pos) {
  eventArg.directionType = direction;
  eventArg.eventType = type;
  eventArg.pos = pos;
  // A listener may cause another event, which rewrites eventArg; the copy keeps this one unchanged
  // for the remaining listeners.
  const EventArg arg = eventArg;
  OnInputEvent.Invoke(arg);
}

}  // namespace qb
