#pragma once

#include <cstdint>
#include <vector>

namespace qb {

// What the end shop sold and gave over the run: the summary's "endShop"
// field. Process-wide plain counters, counting from start-up or the last Reset.
struct EndShopTally {
  int opened = 0;                  // end shop openings
  std::vector<int> weaponsBought;  // weapon ids, in the order bought
  std::int64_t diamondsSpent = 0;
  int packs = 0;  // diamond packs claimed for an advert
  std::int64_t packDiamonds = 0;

  static EndShopTally& Get() {
    static EndShopTally tally;
    return tally;
  }
  void Reset() { *this = EndShopTally{}; }
};

}  // namespace qb
