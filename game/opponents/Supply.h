#pragma once

#include "engine/core/Component.h"

namespace eng {
class GameObject;
}

namespace qb {

enum class BoxMoveType { YOYO = 0, REST = 1 };

// The base of the supply boxes ("Prefabs/Supplies/" + MoneyBox or
// MedicBox), made by the spawner as a child of its point with the point's
// movement kind. Being shot, the bobbing and the rewards come with issue 16
// (hostages, exploders, targets and supplies), which completes these classes.
class Supply : public eng::Component {
 public:
  BoxMoveType moveType = BoxMoveType::YOYO;
  eng::Ref<eng::GameObject> bodyLight;
  eng::Ref<eng::GameObject> body;

  // What a player bullet calls; issue 16 gives it its effect.
  virtual void GetShot() {}
};

class MedicBox : public Supply {};

// Pays its gold and diamonds into the profile when shot; the spawner gives
// the amounts from the spawn point.
class MoneyBox : public Supply {
 public:
  int goldReward = 0;
  int diamondReward = 0;

  void SetReward(int gold, int diamond) {
    goldReward = gold;
    diamondReward = diamond;
  }
};

}  // namespace qb
