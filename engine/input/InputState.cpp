/*
 * Folds raw events into finger, button and key records, then settles them into what the game
 * reads. BeginFrame ages the records, resets the one-frame flags and replays events held over;
 * Apply feeds in new ones; EndFrame copies out the touches and merges the mouse with the first
 * finger. A finger event that would hide a phase the game has not seen goes to deferred_ and waits
 * for the next BeginFrame, so the three calls must keep that order.
 */
#include "engine/input/InputState.h"

#include "engine/core/Log.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace eng {
namespace {

// Not owned: InputScope points it at a state, and that state's destructor clears it if it is still
// current.
InputState* g_current = nullptr;

bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

bool ValidButton(int button) { return button >= 0 && button < InputState::kMouseButtons; }

bool ValidKey(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }

std::size_t KeyIndex(KeyCode key) { return static_cast<std::size_t>(key); }

}  // namespace

InputState::~InputState() {
  if (g_current == this) g_current = nullptr;
}

InputState& InputState::Current() {
  if (g_current) return *g_current;
  // Built on first use and shared from then on, so a setting changed with no scope installed
  // sticks to it.
  static InputState idle;
  return idle;
}

InputScope::InputScope(InputState& state) : previous_(g_current) { g_current = &state; }

// Puts back what was current before, so scopes must end in the reverse order of their creation.
InputScope::~InputScope() { g_current = previous_; }

void InputState::BeginFrame(float dt) {
  ++frameCount_;
  time_ += dt;

  // Finished touches stayed for one frame so the game could see them end. They must go before the
  // replay below, or a held-over FingerDown from the same source would find the old record and be
  // deferred again.
  std::erase_if(fingers_, [](const Finger& f) { return IsOver(f.touch.phase); });
  for (Finger& f : fingers_) {
    f.sinceChange += dt;
    f.age += dt;
    // Movement is measured from here, so moves within a frame add up: from x = 10, moves to 15 and
    // then 30 give a delta of 20.
    f.frameStart = f.touch.position;
    f.touch.phase = TouchPhase::Stationary;
    f.touch.deltaPosition = glm::vec2(0.0f);
  }

  mouseDelta_ = glm::vec2(0.0f);
  mouseMoved_ = false;
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  wheel_ = 0.0f;
  keyDown_.reset();
  keyUp_.reset();

  // What could not show last frame comes first, in the order it happened.
  std::vector<InputEvent> carried;
  // Emptied before the replay because Dispatch may defer again, and HasDeferred must see only what
  // is waiting for the next frame. Down, up, down, up in one frame thus plays out as Began, Ended,
  // Began, Ended over four frames.
  carried.swap(deferred_);
  // Goes past Apply, whose filter would drop the mouse finger's own held-over events.
  for (const InputEvent& event : carried) Dispatch(event);
}

void InputState::Apply(const InputEvent& event) {
  // The mouse's own touch is made here from the buttons, never from outside.
  if (event.IsFinger() && event.id == kMouseFinger) return;
  Dispatch(event);
}

void InputState::Dispatch(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  switch (event.kind) {
    case Kind::FingerDown: FingerDown(event.id, event.position); break;
    case Kind::FingerMove: FingerMove(event.id, event.position); break;
    case Kind::FingerUp:
    case Kind::FingerCancel: FingerEnd(event); break;
    case Kind::MouseMove: MouseMove(event.position); break;
    case Kind::MouseMoveBy: MouseMove(mouse_ + event.position); break;
    case Kind::MouseButtonDown: MouseButton(static_cast<int>(event.id), true); break;
    case Kind::MouseButtonUp: MouseButton(static_cast<int>(event.id), false); break;
    case Kind::MouseWheel: wheel_ += event.amount; break;
    case Kind::KeyDown: Key(event.key, true); break;
    case Kind::KeyUp: Key(event.key, false); break;
    case Kind::FocusLost: LetGoOfEverything(); break;
    case Kind::Quit: quit_ = true; break;
  }
}

InputState::Finger* InputState::FindFinger(std::int64_t source) {
  for (Finger& f : fingers_) {
    if (f.source == source) return &f;
  }
  return nullptr;
}

// Picks the lowest id no tracked finger holds. With 0 and 1 down, once 0 has lifted and been
// erased, the next finger gets 0 again.
int InputState::FreeFingerId() const {
  for (int id = 0;; ++id) {
    const bool used = std::any_of(fingers_.begin(), fingers_.end(),
                                  [id](const Finger& f) { return f.touch.fingerId == id; });
    if (!used) return id;
  }
}

// Once one event of a finger is waiting, its later ones must wait too, or they would overtake it.
// Each finger handler asks this first.
bool InputState::HasDeferred(std::int64_t source) const {
  return std::any_of(deferred_.begin(), deferred_.end(), [source](const InputEvent& e) {
    return e.IsFinger() && e.id == source;
  });
}

void InputState::FingerDown(std::int64_t source, glm::vec2 at) {
  const InputEvent event{InputEvent::Kind::FingerDown, source, at};
  if (HasDeferred(source)) {
    Defer(event);
    return;
  }
  if (ignored_.contains(source)) return;
  if (Finger* existing = FindFinger(source)) {
    // The same finger lifted this frame and is down again: a new touch, next frame.
    if (IsOver(existing->touch.phase)) {
      Defer(event);
    } else {
      // A second down for a finger already down counts as a move, so no duplicate record is made.
      FingerMove(source, at);
    }
    return;
  }
  if (!multiTouch_ && !fingers_.empty()) {
    const bool allOver = std::all_of(fingers_.begin(), fingers_.end(),
                                     [](const Finger& f) { return IsOver(f.touch.phase); });
    // With multi-touch off, a finger landing as the last one ends gets its turn next frame; while
    // another is still down, it is ignored until it lifts.
    if (allOver) {
      Defer(event);
    } else {
      ignored_.insert(source);
    }
    return;
  }

  Finger f;
  f.source = source;
  f.beganAt = at;
  f.frameStart = at;
  f.touch.fingerId = FreeFingerId();
  f.touch.phase = TouchPhase::Began;
  f.touch.position = at;
  f.touch.tapCount = 1;
  // A tap that ended at 2.0 s with count 1 makes a touch beginning nearby at 2.3 s count 2; at 2.6
  // s the count starts over at 1.
  if (lastTap_ && time_ - lastTap_->time <= kTapSeconds &&
      glm::distance(lastTap_->position, at) <= kTapRadius) {
    f.touch.tapCount = lastTap_->count + 1;
  }
  fingers_.push_back(f);
}

void InputState::FingerMove(std::int64_t source, glm::vec2 to) {
  if (HasDeferred(source)) {
    Defer({InputEvent::Kind::FingerMove, source, to});
    return;
  }
  if (ignored_.contains(source)) return;
  Finger* f = FindFinger(source);
  if (!f) return;
  switch (f->touch.phase) {
    case TouchPhase::Began:
      // It began this frame: Began reports no movement, only where it is now.
      f->touch.position = to;
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      // If nothing restarts this finger, its record is gone by the replay and the move is dropped.
      Defer({InputEvent::Kind::FingerMove, source, to});
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      // A repeated position leaves a resting finger Stationary.
      if (to == f->touch.position) break;
      f->touch.phase = TouchPhase::Moved;
      f->touch.position = to;
      f->touch.deltaPosition = to - f->frameStart;
      break;
  }
}

void InputState::FingerEnd(const InputEvent& event) {
  const bool canceled = event.kind == InputEvent::Kind::FingerCancel;
  if (HasDeferred(event.id)) {
    Defer(event);
    return;
  }
  // The game never saw an ignored finger, so its lift only makes the source usable again.
  if (ignored_.erase(event.id) > 0) return;
  Finger* f = FindFinger(event.id);
  if (!f) return;
  // Began must be seen for a frame first, so the end waits; the next BeginFrame turns the phase to
  // Stationary and the replay can then end the touch.
  if (f->touch.phase == TouchPhase::Began || IsOver(f->touch.phase)) {
    Defer(event);
    return;
  }
  // A cancel event carries no real position, so the last known one stays.
  if (!canceled && event.position != f->touch.position) {
    f->touch.position = event.position;
    f->touch.deltaPosition = event.position - f->frameStart;
  }
  f->touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

void InputState::MouseMove(glm::vec2 to) {
  mouseDelta_ += to - mouse_;
  mouse_ = to;
  mouseMoved_ = true;
  if (mouseHeld_[0] && mouseActsAsTouch_) FingerMove(kMouseFinger, to);
}

void InputState::MouseButton(int button, bool down) {
  if (!ValidButton(button)) return;
  // Repeats of the same state are dropped, so the down flag marks only a real press. A press and
  // release in one frame set both flags and leave the button not held.
  if (mouseHeld_[button] == down) return;
  mouseHeld_[button] = down;
  (down ? mouseDown_ : mouseUp_)[button] = true;
  if (button != 0) return;
  if (down && mouseActsAsTouch_) {
    FingerDown(kMouseFinger, mouse_);
  } else if (!down) {
    // Sent even if mouseActsAsTouch_ was turned off during the press, so a touch already begun
    // still ends; with no such touch, FingerEnd does nothing.
    FingerEnd({InputEvent::Kind::FingerUp, kMouseFinger, mouse_});
  }
}

// Unlike touches, keys are not deferred: pressed and released within a frame, a key reads down and
// up but not held.
void InputState::Key(KeyCode key, bool down) {
  if (!ValidKey(key)) return;
  const std::size_t i = KeyIndex(key);
  if (keyHeld_[i] == down) return;
  keyHeld_[i] = down;
  (down ? keyDown_ : keyUp_)[i] = true;
}

void InputState::LetGoOfEverything() {
  for (int k = 1; k < kKeyCodeCount; ++k) {
    if (keyHeld_[k]) Key(static_cast<KeyCode>(k), false);
  }
  for (int b = 0; b < kMouseButtons; ++b) {
    // Releasing the left button also ends the mouse's touch, which is why the finger loop below
    // skips it.
    if (mouseHeld_[b]) MouseButton(b, false);
  }
  for (const Finger& f : std::vector<Finger>(fingers_)) {
    if (f.source != kMouseFinger && !IsOver(f.touch.phase)) FingerEnd(InputEvent::FingerCancel(f.source));
  }
  ignored_.clear();
}

void InputState::EndFrame() {
  touches_.clear();
  const Finger* primary = nullptr;
  for (Finger& f : fingers_) {
    Touch& t = f.touch;
    if (t.phase == TouchPhase::Began) {
      t.deltaTime = 0.0f;
      f.sinceChange = 0.0f;
    } else {
      // Time since the touch last changed. With 0.02 s frames, a finger still for two frames and
      // moving on the third reports 0.02, 0.04 and 0.06, then counts from zero again.
      t.deltaTime = f.sinceChange;
      if (t.phase != TouchPhase::Stationary) f.sinceChange = 0.0f;
    }
    if (t.phase == TouchPhase::Ended) {
      const bool tap = f.age <= kTapSeconds && glm::distance(f.beganAt, t.position) <= kTapRadius;
      if (tap) {
        lastTap_ = Tap{t.position, time_, t.tapCount};
      } else {
        // A long or far lift breaks the run of taps; a canceled touch leaves it alone.
        lastTap_.reset();
      }
    }
    touches_.push_back(t);
    // The oldest real finger leads, even on the frame it ends. The mouse's finger is passed over
    // because its button is already in mouseHeld_.
    if (!primary && f.source != kMouseFinger) primary = &f;
  }

  buttonHeld_ = mouseHeld_;
  buttonDown_ = mouseDown_;
  buttonUp_ = mouseUp_;
  if (primary && touchActsAsMouse_) {
    const TouchPhase phase = primary->touch.phase;
    pointer_ = primary->touch.position;
    pointerDelta_ = primary->touch.deltaPosition;
    // Combined with the real button, so either one can hold, press or release button 0.
    buttonHeld_[0] = buttonHeld_[0] || !IsOver(phase);
    buttonDown_[0] = buttonDown_[0] || phase == TouchPhase::Began;
    buttonUp_[0] = buttonUp_[0] || IsOver(phase);
  } else {
    // After a touch lifts the pointer stays where the finger was, until the
    // mouse itself moves.
    if (mouseMoved_) pointer_ = mouse_;
    pointerDelta_ = mouseDelta_;
  }

  mouseX_ = pointerDelta_.x * kPointerAxisScale;
  mouseY_ = pointerDelta_.y * kPointerAxisScale;
  scroll_ = wheel_ * kScrollAxisScale;
  auto held = [this](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b) ? 1.0f : 0.0f; };
  // Opposite keys cancel to 0, and two keys for the same direction still give 1.
  horizontal_ = held(KeyCode::D, KeyCode::RightArrow) - held(KeyCode::A, KeyCode::LeftArrow);
  vertical_ = held(KeyCode::W, KeyCode::UpArrow) - held(KeyCode::S, KeyCode::DownArrow);
}

Touch InputState::GetTouch(int index) const {
  if (index >= 0 && index < touchCount()) return touches_[index];
  // One report per state, whatever the index, so a bad loop cannot flood the log.
  if (!reportedBadTouchIndex_) {
    reportedBadTouchIndex_ = true;
    Log::Error("Input.GetTouch(" + std::to_string(index) + ") out of range: " +
               std::to_string(touchCount()) + " touches");
  }
  return Touch{};
}

bool InputState::GetMouseButton(int button) const { return ValidButton(button) && buttonHeld_[button]; }

bool InputState::GetMouseButtonDown(int button) const { return ValidButton(button) && buttonDown_[button]; }

bool InputState::GetMouseButtonUp(int button) const { return ValidButton(button) && buttonUp_[button]; }

float InputState::GetAxis(std::string_view name) const {
  if (name == "Mouse X") return mouseX_;
  if (name == "Mouse Y") return mouseY_;
  if (name == "Horizontal") return horizontal_;
  if (name == "Vertical") return vertical_;
  if (name == "Mouse ScrollWheel") return scroll_;
  // The insert succeeds only the first time a name is seen, which limits the log to one line per
  // name.
  if (unknownAxes_.insert(std::string(name)).second) {
    Log::Error("Input axis \"" + std::string(name) + "\" is not set up");
  }
  return 0.0f;
}

bool InputState::GetKey(KeyCode key) const { return ValidKey(key) && keyHeld_[KeyIndex(key)]; }

bool InputState::GetKeyDown(KeyCode key) const { return ValidKey(key) && keyDown_[KeyIndex(key)]; }

bool InputState::GetKeyUp(KeyCode key) const { return ValidKey(key) && keyUp_[KeyIndex(key)]; }

// Mouse buttons count as keys here, and so does a finger when it drives button 0.
bool InputState::anyKey() const {
  return keyHeld_.any() || std::any_of(buttonHeld_.begin(), buttonHeld_.end(), [](bool b) { return b; });
}

bool InputState::anyKeyDown() const {
  return keyDown_.any() || std::any_of(buttonDown_.begin(), buttonDown_.end(), [](bool b) { return b; });
}

}  // namespace eng
