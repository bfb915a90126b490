#pragma once

#include "engine/core/Component.h"

namespace qb {

// The length of one map piece along x, in world units.
struct MapSize {
  static constexpr int SIZE = 70;
};

// A path point's fight marker: ON stops the soldier until the stop's quota
// of kills is met; OFF ends a fight section.
enum class TimeScaleType { NONE = 0, ON = 1, OFF = 2 };

// One pose on a map piece's rail path: the soldier walks to its position and
// turns to its rotation. Authored in the piece template; lives with the piece.
class PathPoint : public eng::Component {
 public:
  bool isStart = false;
  bool isEnd = false;
  TimeScaleType scaleType = TimeScaleType::NONE;
  float scaleValue = 0;
  float moveSpeed = 10;
  int enemyCount = 0;

  // The kills that end this stop. A quota of 0 would hold the soldier for
  // ever (nothing can be killed below zero), so it counts as 1; the content
  // check refuses it.
  int StopQuota() const { return enemyCount > 0 ? enemyCount : 1; }
};

}  // namespace qb
