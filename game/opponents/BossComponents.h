#pragma once

#include "engine/core/Object.h"

#include <glm/vec3.hpp>

namespace qb {

class Boss1;
class Boss2;
class Boss3WinCheck;

// The dogs, the three bosses and the third boss's group checks, with the
// muzzle-flash replayer and the face-the-camera kit their models use.
void RegisterBossComponents();

// What keeps a boss level's fight stop closed while its boss still stands.
// A stop's quota alone cannot tell: the handler's dogs die and bite, and a
// grenadier's two-grenade volley ends twice, all against the same count, so
// the escorts and a few dogs would let the soldier walk off mid-fight. The
// soldier's attack side keeps one for the stop he is at: Collect on arrival
// finds the bosses in reach of the stop, and the stop opens only once every
// one of them has posted its win.
class BossFightHold {
 public:
  // Bosses are placed some 30 m beyond their stop and walk a few metres
  // either way; a boss further off belongs to another stop.
  static constexpr float kReach = 60.0f;

  // Remembers the first grenadier, dog handler and fortified post within
  // kReach of `stop` whose win is still to come; forgets any earlier ones.
  void Collect(const glm::vec3& stop);
  void Clear();
  // Whether a remembered boss has not yet posted its win.
  bool Holds() const;

 private:
  eng::Ref<Boss1> grenadier_;
  eng::Ref<Boss2> handler_;
  eng::Ref<Boss3WinCheck> post_;
};

}  // namespace qb
