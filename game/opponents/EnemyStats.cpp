/*
 * Hands the program summary a callback that builds the "enemies" object from the shared counters
 * as they stand when it runs.
 */
#include "game/opponents/EnemyStats.h"

#include "engine/core/Summary.h"

namespace qb {

void RegisterEnemySummary() {
  eng::Summary::Add("enemies", []() -> nlohmann::json {
    const EnemyStats& s = EnemyStats::Get();
    return {{"woken", s.woken},
            {"acting", s.acting},
            {"killed", s.killed},
            {"shotsFired", s.shotsFired},
            {"hitsOnPlayer", s.hitsOnPlayer},
            {"grenadesThrown", s.grenadesThrown}};
  });
}

}  // namespace qb
