#pragma once

#include "engine/input/InputState.h"

namespace eng {

// Where a frame's input comes from: the SDL window, or a script for tests and
// the bot. The engine calls BeginFrame first thing every frame.
class InputSource {
 public:
  virtual ~InputSource() = default;

  // Starts the frame on `state`, feeds it every event since the last frame and
  // settles what the game will read.
  void BeginFrame(InputState& state, float dt) {
    state.BeginFrame(dt);
    Feed(state);
    state.EndFrame();
  }

 protected:
  // Applies this frame's events to `state`, in the order they happened.
  virtual void Feed(InputState& state) = 0;
};

}  // namespace eng
