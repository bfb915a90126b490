#pragma once

#include "game/player/RailWalker.h"

namespace qb {

class NotificationArgs;

// The soldier's rail walk: paced by his speed factor and the walking sway,
// halted at fight stops until NoEnemiesLeft, switching to third person three
// points before the end of the last piece and handing over to the level-end
// vehicle or the end shop at its end. On the soldier, for the level.
class PlayerMovement : public RailWalker {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void CheckBulletTime(PathPoint& point);
  // Tells the level-end vehicle to take the soldier (with the level's
  // tracking event).
  void MoveToTransport();

 protected:
  float SpeedFactor() const override { return speedBase; }
  void SetSway(float speed) override;
  void Sway(bool on) override;
  void ArrivedAt(PathPoint& point, int index) override;
  void AtLevelEnd() override;

 private:
  void OnNoEnemiesLeft(NotificationArgs*);
  // The development key E: jump to the fourth point from the end.
  void DevelopmentJump();
};

}  // namespace qb
