#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

namespace qb {

// The board that pays a room's diamond bonus at every fifth level. Part of
// the base screen; hidden until a bonus is paid.
class UIBaseRoomReward : public eng::Component {
 public:
  eng::Ref<eng::Text> rewardDiamond;

  // Shows the board with the bonus of `room` and pays it.
  void ShowRewardBoard(int room);
  void OnClickGet();
};

}  // namespace qb
