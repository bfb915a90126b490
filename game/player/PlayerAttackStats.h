#pragma once

#include <cstdint>

namespace qb {

// The fight's running counters for the program summary's "fight" field,
// kept by the weapon side and the player's bullets over the whole run.
struct FightStats {
  std::int64_t stopsReached = 0;
  std::int64_t stopsCleared = 0;
  std::int64_t shots = 0;
  std::int64_t hits = 0;
  std::int64_t headShots = 0;
  std::int64_t kills = 0;
  std::int64_t grenadesShotDown = 0;
  std::int64_t rockets = 0;

  static FightStats& Get() {
    static FightStats stats;
    return stats;
  }
  void Reset() { *this = FightStats{}; }
};

}  // namespace qb
