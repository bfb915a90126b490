#pragma once

#include <cstdint>

namespace qb {

// The run's counters of the world objects behind the summary's "objects"
// field: hostages, prize targets and supply boxes bump them as they are
// shot; nothing reads them during play. Plain integers, counted from
// start-up (or the last Reset), so bumping one never allocates.
struct WorldObjectStats {
  std::int64_t hostagesKilled = 0;  // hostages that died, by bullet or blast
  std::int64_t targetsBroken = 0;   // normal and pop-up targets destroyed
  std::int64_t treasuresOpened = 0;
  std::int64_t medicBoxes = 0;      // medic boxes shot open
  std::int64_t moneyBoxes = 0;      // money boxes shot open
  std::int64_t boxGold = 0;         // paid into the profile by money boxes
  std::int64_t boxDiamonds = 0;

  static WorldObjectStats& Get() {
    static WorldObjectStats stats;
    return stats;
  }
  void Reset() { *this = WorldObjectStats{}; }
};

// Adds "objects" to the program summary (called with the opponents' registration).
void RegisterWorldObjectSummary();

}  // namespace qb
