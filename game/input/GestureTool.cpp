/*
 * Reduces pointer movement or a vector to one direction by looking at signs. Both methods are
 * stateless, and neither has a minimum distance, so the slightest movement counts.
 */
#include "game/input/GestureTool.h"

#include "engine/input/Input.h"

#include <cmath>

namespace qb {

GestureDirectionType GestureTool::CheckDirection() {
  const float x = eng::Input::GetAxis("Mouse X");
  const float y = eng::Input::GetAxis("Mouse Y");
  // The larger movement wins: x = -3 with y = 2 is Left.
  if (std::abs(x) >= std::abs(y)) {
    if (x < 0) return GestureDirectionType::Left;
    if (x > 0) return GestureDirectionType::Right;
    return GestureDirectionType::None;
  }
  // Here y is larger in size than x, so it cannot be zero and needs no None case.
  return y < 0 ? GestureDirectionType::Down : GestureDirectionType::Up;
}

GestureDirectionType GestureTool::GetDirection(GestureOpposeType type, const glm::vec3& direction) {
  switch (type) {
    case GestureOpposeType::LeftRight:
      if (direction.x > 0) return GestureDirectionType::Left;
      if (direction.x < 0) return GestureDirectionType::Right;
      break;
    case GestureOpposeType::UpDown:
      if (direction.y > 0) return GestureDirectionType::Up;
      if (direction.y < 0) return GestureDirectionType::Down;
      break;
    case GestureOpposeType::ForwardBack:
      if (direction.z > 0) return GestureDirectionType::Forward;
      if (direction.z < 0) return GestureDirectionType::Back;
      break;
  }
  // Reached when the chosen axis is exactly zero, whatever the other axes hold.
  return GestureDirectionType::None;
}

}  // namespace qb
