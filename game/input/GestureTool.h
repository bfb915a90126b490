#pragma once

#include <glm/vec3.hpp>

namespace qb {

enum class GestureDirectionType { None = 0, Left = 1, Right = 2, Up = 3, Down = 4, Forward = 5, Back = 6 };
enum class GestureOpposeType { LeftRight = 0, UpDown = 1, ForwardBack = 2 };

// Which way the pointer (or a vector) goes, for swiping through pages and
// turning models.
class GestureTool {
 public:
  GestureTool() = delete;

  // This frame's pointer movement; a tie between across and up-down counts as across.
  static GestureDirectionType CheckDirection();
  // One axis of `direction`, chosen by `type`. The across axis reads the
  // other way round: a positive x is Left.
  static GestureDirectionType GetDirection(GestureOpposeType type, const glm::vec3& direction);
};

}  // namespace qb
