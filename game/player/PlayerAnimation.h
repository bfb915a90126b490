#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Animation;
}

namespace qb {

class NotificationArgs;

// The first-person walking sway: the clip "player_walk" on a clip player,
// paced to the walk. On the soldier, for the level.
class PlayerAnimation : public eng::Component {
 public:
  eng::Ref<eng::Animation> playerWalk;

  void OnEnable() override;

  void InitPlayerAnim();
  void SetWalkShakeSpeed(float speed);
  // On starts the clip unless it plays; off stops it.
  void WalkShake(bool on);

 private:
  void OnLevelEnd(NotificationArgs*);
};

// Plays the footstep sound; bound to the walking animation's event.
class PlayerWalkAudio : public eng::Component {
 public:
  void PlayWalkAudio();
};

}  // namespace qb
