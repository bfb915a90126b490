#pragma once

#include <cstdint>

namespace qb {

// What the armoury and the weapon-unlock offer did over the run: the
// summary's "armoury" field. Process-wide plain counters, counting from
// start-up or the last Reset.
struct ArmouryTally {
  int opened = 0;         // armoury openings
  int upgradeMode = 0;    // of them, after a level in upgrade mode
  int upgrades = 0;       // lines raised for gold
  std::int64_t goldSpent = 0;
  int advertUpgrades = 0;  // lines raised for an advert
  int unlockOffers = 0;    // weapon-unlock offers opened
  int unlocksTaken = 0;    // of them, taken for an advert

  static ArmouryTally& Get() {
    static ArmouryTally tally;
    return tally;
  }
  void Reset() { *this = ArmouryTally{}; }
};

}  // namespace qb
