#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

namespace eng {
class Animation;
class Transform;
}  // namespace eng

namespace qb {

// The level-end vehicle, placed at the last piece's exit by the level
// builder. The soldier's body jumps to `jumpPos`, sits at `seatPos` and the
// vehicle leaves; leaving wins the level. The last one created is
// GameMgr.transport. Lives with the level scene.
class Transport : public eng::Component {
 public:
  eng::Ref<eng::Animation> move;  // may be absent
  eng::Ref<eng::Transform> seatPos;
  eng::Ref<eng::Transform> jumpPos;

  void Awake() override;
  void Start() override;

  virtual void Leave();
  // Clears the soldier's state and finishes the level: the armoury when the
  // level offers an upgrade the equipped weapon can still take, else GameWin.
  virtual void GameWin();

  // Whether any upgrade level of the equipped weapon is below its limit.
  static bool CanUpgradeNowWeapon();
};

// A vehicle that drives or flies away: on Leave it plays its sound, moves
// every frame along its own direction and wins the level one second later.
class LeavingTransport : public Transport {
 public:
  bool leave = false;

  void Update() override;
  void Leave() override;
  void GameWin() override;

 protected:
  virtual void PlayLeaveSound() = 0;
  virtual bool PlaysMove() const = 0;
  virtual glm::vec3 Direction() const = 0;
  virtual float Speed() const = 0;
};

// Registers Transport and the four vehicles (called from the opponents'
// registration).
void RegisterTransportComponents();

}  // namespace qb
