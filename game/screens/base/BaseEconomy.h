#pragma once

#include "game/profile/BaseRoom.h"

#include <cstdint>
#include <map>

namespace qb {

// The base rooms' numbers from the base table (row = room index): upgrade
// prices, the gold per second and the every-fifth-level bonus. A room the
// table does not know costs and earns nothing.
struct BaseEconomy {
  // The gold price of the upgrade from `curLevel`: the row's price grown by
  // 15 % for every level above 1, truncated.
  static std::uint64_t GoldPrice(int room, int curLevel);
  static std::uint32_t DiamondPrice(int room);
  // The sum over unlocked rooms of the row's gold per second grown by its
  // factor for every level above 1, each term truncated.
  static std::uint64_t GoldPerSecond(const std::map<std::int32_t, BaseRoom>& rooms);
  // The diamond bonus of `room`: the row's base times 1.1 for every whole
  // five of (room + 1), truncated.
  static std::int64_t Bonus(int room);
};

}  // namespace qb
