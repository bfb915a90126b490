/*
 * Exposes the counters of WorldObjectStats as one JSON object; the lambda reads them when it is
 * called, so the summary carries the totals of that moment.
 */
#include "game/opponents/PrizeTargetStats.h"

#include "engine/core/Summary.h"

namespace qb {

void RegisterWorldObjectSummary() {
  eng::Summary::Add("objects", []() -> nlohmann::json {
    const WorldObjectStats& s = WorldObjectStats::Get();
    return {{"hostagesKilled", s.hostagesKilled}, {"targetsBroken", s.targetsBroken},
            {"treasuresOpened", s.treasuresOpened}, {"medicBoxes", s.medicBoxes},
            {"moneyBoxes", s.moneyBoxes},         {"boxGold", s.boxGold},
            {"boxDiamonds", s.boxDiamonds}};
  });
}

}  // namespace qb
