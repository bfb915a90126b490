#pragma once

#include "engine/core/Component.h"

namespace qb {

// Keeps the idle-earning clock running while the game is open: credits the
// time spent away when it is made, adds one second's earning to the safe box
// every second of real time, and notes the time every 3 s so the next start
// knows how long the game was closed. Lives on the boot object; it must exist
// before any screen reads the gold per second, since it creates that key.
class EarnMgr : public eng::Component {
 public:
  // Real time since start of the last time save and earning step.
  float saveTime = 0;
  float earnTime = 0;

  void Awake() override;
  void Update() override;
};

}  // namespace qb
