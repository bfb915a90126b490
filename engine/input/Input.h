/*
 * Forwards the game's input questions to whichever InputState is current at the moment of each
 * call. Nothing is kept here, so installing another InputScope switches every accessor at once.
 * Touches, mouse buttons and axes change when that state's EndFrame runs.
 */
#pragma once

#include "engine/input/InputState.h"

#include <string_view>
#include <vector>

namespace eng {

// The game's view of input: static accessors over InputState::Current().
class Input {
 public:
  Input() = delete;

  static int touchCount() { return InputState::Current().touchCount(); }
  static Touch GetTouch(int index) { return InputState::Current().GetTouch(index); }
  // Refers to the current state's own list, which EndFrame clears and refills, so copy any touch
  // that must outlast the frame.
  static const std::vector<Touch>& touches() { return InputState::Current().touches(); }

  static bool GetMouseButton(int button) { return InputState::Current().GetMouseButton(button); }
  static bool GetMouseButtonDown(int button) { return InputState::Current().GetMouseButtonDown(button); }
  static bool GetMouseButtonUp(int button) { return InputState::Current().GetMouseButtonUp(button); }
  static glm::vec3 mousePosition() { return InputState::Current().mousePosition(); }

  static float GetAxis(std::string_view name) { return InputState::Current().GetAxis(name); }

  static bool GetKey(KeyCode key) { return InputState::Current().GetKey(key); }
  static bool GetKeyDown(KeyCode key) { return InputState::Current().GetKeyDown(key); }
  static bool GetKeyUp(KeyCode key) { return InputState::Current().GetKeyUp(key); }
  static bool anyKey() { return InputState::Current().anyKey(); }
  static bool anyKeyDown() { return InputState::Current().anyKeyDown(); }

  static bool multiTouchEnabled() { return InputState::Current().multiTouchEnabled(); }
  // Affects only the state current now; fingers already down when it is turned off stay tracked.
  static void SetMultiTouchEnabled(bool enabled) { InputState::Current().SetMultiTouchEnabled(enabled); }
};

}  // namespace eng
