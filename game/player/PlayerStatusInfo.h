#pragma once

#include "engine/core/Component.h"

namespace qb {

class NotificationArgs;

// The soldier's state word, his alive flag and the switch that stops his
// per-frame actions. Lives on the soldier for the level.
// Health, armour and the revive come with the soldier's health issue
// (issue 14), the level's prize rewards with the world objects (issue 16);
// for now the state and the end-of-level stop only.
class PlayerStatusInfo : public eng::Component {
 public:
  int playerState = 0;
  bool playerAlive = true;
  bool isStopAction = false;

  void OnEnable() override;
  void OnDisable() override;

  // Each enable starts the soldier standing and alive.
  void InitPlayerInfo();

 private:
  void OnLevelEnd(NotificationArgs*);
};

}  // namespace qb
