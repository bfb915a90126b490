#pragma once

#include "game/level/PathPoint.h"

#include "engine/core/Component.h"

#include <vector>

namespace qb {

// A map piece's rail path: its points in walking order. The player's mover
// takes the first PathWay beneath the piece it is on.
class PathWay : public eng::Component {
 public:
  std::vector<eng::Ref<PathPoint>> pathWayArray;

  // The index of the first point marked isStart, or 0 when none is.
  int StartIndex() const;
};

}  // namespace qb
