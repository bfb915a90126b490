#pragma once

#include "engine/input/KeyCode.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace eng {

// One raw happening from a device or a script, in screen pixels with the origin
// at the bottom-left. Sources turn what they read into these; InputState turns
// a frame's worth of them into touches, buttons, keys and axes.
struct InputEvent {
  enum class Kind {
    FingerDown,
    FingerMove,
    FingerUp,
    FingerCancel,
    MouseMove,    // to `position`
    MouseMoveBy,  // by `position`, from wherever the pointer is
    MouseButtonDown,
    MouseButtonUp,
    MouseWheel,  // `amount` notches, positive away from the player
    KeyDown,
    KeyUp,
    FocusLost,  // everything held is let go
    Quit,
  };

  Kind kind = Kind::MouseMove;
  // The finger's own id at its source (any value, unique while it is down), or
  // the mouse button (0 left, 1 right, 2 middle).
  std::int64_t id = 0;
  glm::vec2 position{0.0f};
  float amount = 0.0f;
  KeyCode key = KeyCode::None;

  bool IsFinger() const {
    return kind == Kind::FingerDown || kind == Kind::FingerMove || kind == Kind::FingerUp ||
           kind == Kind::FingerCancel;
  }

  static InputEvent FingerDown(std::int64_t finger, glm::vec2 at) { return {Kind::FingerDown, finger, at}; }
  static InputEvent FingerMove(std::int64_t finger, glm::vec2 to) { return {Kind::FingerMove, finger, to}; }
  static InputEvent FingerUp(std::int64_t finger, glm::vec2 at) { return {Kind::FingerUp, finger, at}; }
  static InputEvent FingerCancel(std::int64_t finger) { return {Kind::FingerCancel, finger}; }
  static InputEvent MouseMove(glm::vec2 to) { return {Kind::MouseMove, 0, to}; }
  static InputEvent MouseMoveBy(glm::vec2 by) { return {Kind::MouseMoveBy, 0, by}; }
  static InputEvent MouseButtonDown(int button) { return {Kind::MouseButtonDown, button}; }
  static InputEvent MouseButtonUp(int button) { return {Kind::MouseButtonUp, button}; }
  static InputEvent MouseWheel(float notches) { return {Kind::MouseWheel, 0, {}, notches}; }
  static InputEvent KeyDown(KeyCode k) { return {Kind::KeyDown, 0, {}, 0.0f, k}; }
  static InputEvent KeyUp(KeyCode k) { return {Kind::KeyUp, 0, {}, 0.0f, k}; }
  static InputEvent FocusLost() { return {Kind::FocusLost}; }
  static InputEvent Quit() { return {Kind::Quit}; }
};

}  // namespace eng
