/*
 * Tracks one level's result as a small state machine: Begin opens it as Playing, the first Won or
 * Lost closes it, and Paid adds up its payout. The win and loss counts outlive Begin, so they
 * cover the whole run. The summary callback reads the shared record when it is called, not when it
 * is registered.
 */
#include "game/core/app/LevelResult.h"

#include "game/core/app/GameMgr.h"

#include "engine/core/Summary.h"

namespace qb {

void LevelResult::Begin(int levelNumber) {
  level = levelNumber;
  outcome = Outcome::Playing;
  gold = diamond = 0;
  paid = multiplied = false;
}

void LevelResult::Won() {
  if (outcome != Outcome::Playing) return;
  outcome = Outcome::Won;
  ++wins;
}

void LevelResult::Lost(FailType why) {
  if (outcome != Outcome::Playing) return;
  outcome = why == FailType::PlayerKillHostage ? Outcome::LostByHostage : Outcome::LostByDeath;
  ++losses;
}

// Payouts add up and the multiplied flag sticks: 100 gold plain, then 200 multiplied, leaves 300
// with multiplied true.
void LevelResult::Paid(std::int64_t goldPaid, std::int64_t diamondPaid, bool multipliedByAdvert) {
  gold += goldPaid;
  diamond += diamondPaid;
  paid = true;
  multiplied = multiplied || multipliedByAdvert;
}

const char* LevelResult::OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Playing: return "playing";
    case Outcome::Won: return "won";
    case Outcome::LostByDeath: return "lostByDeath";
    case Outcome::LostByHostage: return "lostByHostage";
  }
  // Reached only by a value outside the enum, as the switch covers each enumerator.
  return "playing";
}

void RegisterResultSummary() {
  eng::Summary::Add("result", []() -> nlohmann::json {
    const LevelResult& r = LevelResult::Get();
    // Nothing to say before the first level starts (a run that stays home).
    if (r.level == 0) return nullptr;
    const int failsInARow = GameMgr::HasInstance() ? GameMgr::Instance()->failCount : 0;
    return {{"level", r.level},
            {"outcome", LevelResult::OutcomeName(r.outcome)},
            {"gold", r.gold},
            {"diamond", r.diamond},
            {"paid", r.paid},
            {"multiplied", r.multiplied},
            {"wins", r.wins},
            {"losses", r.losses},
            {"failsInARow", failsInARow}};
  });
}

}  // namespace qb
