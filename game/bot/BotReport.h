#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace qb {

// One level as the bot played it: what its JSON line on standard output
// says. The bot fills it while the level runs; totals add levels up.
struct BotLevelRecord {
  int level = 0;
  std::string result;  // won, lostByDeath, lostByHostage, unfinished
  double seconds = 0;  // game time from the level's start to its end
  std::int64_t shots = 0;
  std::int64_t hits = 0;
  std::int64_t headShots = 0;
  std::int64_t kills = 0;
  double damageTaken = 0;
  int deaths = 0;
  int revives = 0;
  std::int64_t gold = 0;
  std::int64_t diamond = 0;
  // Gold and diamonds the currency bar showed going down since the last
  // line: bought in the shops, the armoury and the wheel on the way to and
  // from this level.
  std::int64_t goldSpent = 0;
  std::int64_t diamondSpent = 0;

  // Keys in the order above, so the line reads the same on every run.
  nlohmann::ordered_json ToJson() const;
};

// The run's totals: the summary's "bot" field.
struct BotTotals {
  int levels = 0;
  int wins = 0;
  int losses = 0;
  BotLevelRecord sum;
  // Heap allocations over the frames spent at fight stops.
  std::uint64_t fightAllocs = 0;
  std::uint64_t fightFrames = 0;
  // The screen the run stopped on for want of a rule; empty when none.
  std::string stoppedOn;

  void Add(const BotLevelRecord& level);
  nlohmann::json ToJson(double skill) const;
};

}  // namespace qb
