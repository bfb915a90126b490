#pragma once

#include <cstdint>

namespace qb {

// What the gift screens gave over the run: the summary's "gift" field.
// Process-wide plain counters, counting from start-up or the last Reset.
struct GiftTally {
  int screens = 0;   // gift-balloon screens opened
  int balloons = 0;  // balloons popped
  std::int64_t gold = 0;
  std::int64_t diamond = 0;
  int weapons = 0;
  int coinGifts = 0;  // coin gifts collected
  std::int64_t coinGold = 0;

  static GiftTally& Get() {
    static GiftTally tally;
    return tally;
  }
  void Reset() { *this = GiftTally{}; }
};

}  // namespace qb
