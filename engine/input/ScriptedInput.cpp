/*
 * Breaks gestures into single events on a timeline keyed by frame, which Feed hands to the state
 * as frames come round.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace eng {

void ScriptedInput::Tap(int frame, glm::vec2 at, int finger) {
  TouchDown(frame, finger, at);
  TouchUp(frame + 1, finger, at);
}

void ScriptedInput::Drag(int frame, glm::vec2 from, glm::vec2 to, int frames, int finger) {
  frames = std::max(frames, 1);
  TouchDown(frame, finger, from);
  for (int i = 1; i <= frames; ++i) {
    // Over 4 frames from x = 0 to 100, the moves land on 25, 50, 75 and 100.
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    TouchMove(frame + i, finger, from + (to - from) * t);
  }
  TouchUp(frame + frames + 1, finger, to);
}

void ScriptedInput::KeyPress(int frame, KeyCode key, int frames) {
  KeyDown(frame, key);
  KeyUp(frame + std::max(frames, 1), key);
}

void ScriptedInput::Feed(InputState& state) {
  // Takes everything up to and including this frame, so events added late still go out.
  const auto end = timeline_.upper_bound(frame_);
  for (auto it = timeline_.begin(); it != end; ++it) state.Apply(it->second);
  timeline_.erase(timeline_.begin(), end);
  ++frame_;
}

}  // namespace eng
