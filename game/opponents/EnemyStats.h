#pragma once

#include <cstdint>

namespace qb {

// The run's enemy counters behind the summary's "enemies" field. Enemies,
// their attacks and their projectiles bump them as things happen; nothing
// reads them during play. They count from start-up (or the last Reset) and
// are plain integers so bumping one never allocates.
struct EnemyStats {
  std::int64_t woken = 0;           // enemies the soldier reached (their action started)
  std::int64_t acting = 0;          // enemies whose first action step ran
  std::int64_t shotsFired = 0;      // enemy bullets fired at the soldier
  std::int64_t hitsOnPlayer = 0;    // enemy bullets and grenade blasts that hurt him
  std::int64_t grenadesThrown = 0;  // grenades lobbed at him
  std::int64_t killed = 0;          // enemies that died (counted once each)

  static EnemyStats& Get() {
    static EnemyStats stats;
    return stats;
  }
  void Reset() { *this = EnemyStats{}; }
};

// Adds "enemies" to the program summary (called with the opponents' registration).
void RegisterEnemySummary();

}  // namespace qb
