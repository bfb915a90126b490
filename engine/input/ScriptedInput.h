#pragma once

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"

#include <glm/vec2.hpp>

#include <map>

namespace eng {

// A timeline of input for tests and the bot: at frame N, put a finger down,
// move it, lift it; press keys; move the mouse. Frame 0 is the first frame this
// source feeds. Events for a frame already fed (the bot adding as it goes) come
// on the next frame, never lost. Several events on one frame keep their order.
class ScriptedInput final : public InputSource {
 public:
  // `finger` is the script's own name for a finger; the game sees the usual
  // small fingerId (0 for the first finger down).
  void TouchDown(int frame, int finger, glm::vec2 at) { Add(frame, InputEvent::FingerDown(finger, at)); }
  void TouchMove(int frame, int finger, glm::vec2 to) { Add(frame, InputEvent::FingerMove(finger, to)); }
  void TouchUp(int frame, int finger, glm::vec2 at) { Add(frame, InputEvent::FingerUp(finger, at)); }
  void TouchCancel(int frame, int finger) { Add(frame, InputEvent::FingerCancel(finger)); }

  void MouseMove(int frame, glm::vec2 to) { Add(frame, InputEvent::MouseMove(to)); }
  void MouseMoveBy(int frame, glm::vec2 by) { Add(frame, InputEvent::MouseMoveBy(by)); }
  void MouseDown(int frame, int button = 0) { Add(frame, InputEvent::MouseButtonDown(button)); }
  void MouseUp(int frame, int button = 0) { Add(frame, InputEvent::MouseButtonUp(button)); }
  void Scroll(int frame, float notches) { Add(frame, InputEvent::MouseWheel(notches)); }

  void KeyDown(int frame, KeyCode key) { Add(frame, InputEvent::KeyDown(key)); }
  void KeyUp(int frame, KeyCode key) { Add(frame, InputEvent::KeyUp(key)); }
  void Quit(int frame) { Add(frame, InputEvent::Quit()); }

  // A finger down at `frame` and up on the next frame.
  void Tap(int frame, glm::vec2 at, int finger = 0);
  // A finger down at `from` on `frame`, moving in even steps to reach `to` on
  // frame + `frames`, lifted there on the frame after.
  void Drag(int frame, glm::vec2 from, glm::vec2 to, int frames, int finger = 0);
  // A key held for `frames` frames.
  void KeyPress(int frame, KeyCode key, int frames = 1);

  void Add(int frame, const InputEvent& event) { timeline_.emplace(frame, event); }

  // The number of the next frame this source will feed.
  int frame() const { return frame_; }
  // True once every scripted event has been fed.
  bool finished() const { return timeline_.empty(); }
  void Clear() { timeline_.clear(); }

 protected:
  void Feed(InputState& state) override;

 private:
  std::multimap<int, InputEvent> timeline_;
  int frame_ = 0;
};

}  // namespace eng
