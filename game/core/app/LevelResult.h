#pragma once

#include <cstdint>
#include <string>

namespace qb {

enum class FailType;

// How the level last played ended and what its end screens paid: the
// summary's "result" field. GameMgr notes the start and the end as the game
// states change; the win screen notes its payout when it adds it to the
// profile. Process-wide plain counters (no allocation when noted), counting
// from start-up or the last Reset.
struct LevelResult {
  enum class Outcome { Playing, Won, LostByDeath, LostByHostage };

  int level = 0;  // the level played; 0 before any level started
  Outcome outcome = Outcome::Playing;
  // Paid by the level's end screens (the win screen's payout, multiplied or not).
  std::int64_t gold = 0;
  std::int64_t diamond = 0;
  bool paid = false;
  bool multiplied = false;
  // Over the run.
  int wins = 0;
  int losses = 0;

  static LevelResult& Get() {
    static LevelResult result;
    return result;
  }
  void Reset() { *this = LevelResult{}; }

  // A level begins: the last one's outcome and payout are forgotten.
  void Begin(int levelNumber);
  // The first end of a level is its result; a later "GameWin" or "GameOver"
  // of the same level (a hostage hit on the ride out) changes nothing.
  void Won();
  void Lost(FailType why);
  void Paid(std::int64_t goldPaid, std::int64_t diamondPaid, bool multipliedByAdvert);

  static const char* OutcomeName(Outcome outcome);
};

// Adds "result" to the program summary.
void RegisterResultSummary();

}  // namespace qb
