#pragma once

#include <glm/vec2.hpp>

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as the game sees it this frame. Positions are in
// pixels with the origin at the bottom-left of the screen.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Canceled;
  glm::vec2 position{0.0f};
  // Movement since the previous frame (zero on Began and Stationary).
  glm::vec2 deltaPosition{0.0f};
  // Seconds since this touch last changed (began, moved or ended).
  float deltaTime = 0.0f;
  // 1 for a single tap, 2 for a quick second tap at the same place, and so on.
  int tapCount = 1;
};

}  // namespace eng
