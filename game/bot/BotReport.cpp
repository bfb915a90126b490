#include "game/bot/BotReport.h"

#include "engine/platform/ProcessStats.h"

#include <cmath>

namespace qb {
namespace {

// To `per` parts of one (100: hundredths), dividing last so the printed
// number is the short one.
double Rounded(double value, double per) { return std::round(value * per) / per; }

}  // namespace

nlohmann::ordered_json BotLevelRecord::ToJson() const {
  nlohmann::ordered_json line;
  line["level"] = level;
  line["result"] = result;
  line["seconds"] = Rounded(seconds, 100);
  line["shots"] = shots;
  line["hits"] = hits;
  line["headShots"] = headShots;
  line["kills"] = kills;
  line["damageTaken"] = Rounded(damageTaken, 10);
  line["deaths"] = deaths;
  line["revives"] = revives;
  line["gold"] = gold;
  line["diamond"] = diamond;
  line["goldSpent"] = goldSpent;
  line["diamondSpent"] = diamondSpent;
  // Memory when the level ended, to see it stay flat level after level; the
  // one value of the line that differs between two runs of the same seed.
  line["rssMb"] = Rounded(eng::ResidentMegabytes(), 10);
  return line;
}

void BotTotals::Add(const BotLevelRecord& level) {
  ++levels;
  if (level.result == "won") ++wins;
  else ++losses;
  sum.seconds += level.seconds;
  sum.shots += level.shots;
  sum.hits += level.hits;
  sum.headShots += level.headShots;
  sum.kills += level.kills;
  sum.damageTaken += level.damageTaken;
  sum.deaths += level.deaths;
  sum.revives += level.revives;
  sum.gold += level.gold;
  sum.diamond += level.diamond;
  sum.goldSpent += level.goldSpent;
  sum.diamondSpent += level.diamondSpent;
}

nlohmann::json BotTotals::ToJson(double skill) const {
  nlohmann::json out = nlohmann::json::parse(sum.ToJson().dump());
  out.erase("level");
  out.erase("result");
  out.erase("rssMb");
  out["levels"] = levels;
  out["wins"] = wins;
  out["losses"] = losses;
  out["skill"] = skill;
  out["fightFrames"] = fightFrames;
  out["fightAllocsPerFrame"] =
      fightFrames == 0 ? 0.0 : static_cast<double>(fightAllocs) / static_cast<double>(fightFrames);
  if (stoppedOn.empty()) out["stoppedOn"] = nullptr;
  else out["stoppedOn"] = stoppedOn;
  return out;
}

}  // namespace qb
