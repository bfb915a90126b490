#pragma once

#include "game/player/RailWalker.h"

namespace qb {

// The path preview's walker: the soldier's rail walk at the points' own
// speeds, with no sway, no fight stops and no third-person switch; at the
// end of the last piece it posts GameWin every frame. Lives in the path
// preview scene only.
class MapMakePlayerMove : public RailWalker {
 protected:
  void AtLevelEnd() override;
};

}  // namespace qb
