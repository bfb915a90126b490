#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace qb::Palvo {

// Spins a 3D model shown on a screen (the shop's display weapons and
// skins): on its own every frame, or turned left and right by the player's
// swipes while the finger is down. `speed` is degrees per frame about the
// model's own axes. Lives on the model.
class RorateKit : public eng::Component {
 public:
  enum class RorateType { FingerLR = 0, Auto = 1 };
  enum class DirectionType { Up = 0, Down = 1, Left = 2, Right = 3, Forward = 4, Back = 5 };

  RorateType rorateType = RorateType::Auto;
  float speed = 1;
  DirectionType type = DirectionType::Up;
  bool moreDirection = false;
  DirectionType type2 = DirectionType::Up;

  void Init(RorateType rorateType, float speed, DirectionType type, bool moreDirection, DirectionType type2);
  void Update() override;

  // The unit axis of a direction; zero for a value outside the list.
  static glm::vec3 UnitVector(DirectionType direction);
};

}  // namespace qb::Palvo
