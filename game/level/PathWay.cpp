/*
 * Scans in walking order and steps over null refs; an empty path also gives 0.
 */
#include "game/level/PathWay.h"

namespace qb {

int PathWay::StartIndex() const {
  for (std::size_t i = 0; i < pathWayArray.size(); ++i)
    if (const PathPoint* point = pathWayArray[i].get(); point && point->isStart) return static_cast<int>(i);
  return 0;
}

}  // namespace qb
