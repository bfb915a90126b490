/*
 * Works out the base's prices, income and bonuses from the room config table. Amounts that grow
 * with level or room number go through Grown, so they share one rounding and overflow rule. A room
 * without a row costs and earns 0.
 */
#include "game/screens/base/BaseEconomy.h"

#include "game/config/CsvCells.h"
#include "game/config/Tables.h"

#include <cmath>
#include <limits>

namespace qb {
namespace {

// Growth is worked out in long double and nudged by a part in 10^12 before
// truncating: 500 × 1.15 must come out at 575, not at 574.999... and 574.
std::uint64_t Grown(std::uint64_t base, long double factor, int steps) {
  if (steps < 0) steps = 0;
  long double value = static_cast<long double>(base) * std::pow(factor, static_cast<long double>(steps));
  value += value * 1e-12L;
  // Written as a negation so NaN also lands on the cap; converting a value beyond the range would
  // be undefined.
  if (!(value < static_cast<long double>(std::numeric_limits<std::uint64_t>::max())))
    return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(value);
}

}  // namespace

std::uint64_t BaseEconomy::GoldPrice(int room, int curLevel) {
  const Struct_BaseConfig* row = room < 0 ? nullptr : Struct_BaseConfig::Row(static_cast<std::size_t>(room));
  // Level 1 pays the base price: with a cost of 1000, level 3 asks 1000 × 1.15² = 1322.5, cut to
  // 1322.
  return row ? Grown(ParseUInt64(row->gold_cost), 1.15L, curLevel - 1) : 0;
}

std::uint32_t BaseEconomy::DiamondPrice(int room) {
  const Struct_BaseConfig* row = room < 0 ? nullptr : Struct_BaseConfig::Row(static_cast<std::size_t>(room));
  return row ? row->diamod_cost : 0;
}

std::uint64_t BaseEconomy::GoldPerSecond(const std::map<std::int32_t, BaseRoom>& rooms) {
  std::uint64_t total = 0;
  for (const auto& [room, state] : rooms) {
    if (!state.unLockde || room < 0) continue;
    const Struct_BaseConfig* row = Struct_BaseConfig::Row(static_cast<std::size_t>(room));
    if (!row) continue;
    const std::uint64_t term = Grown(ParseUInt64(row->gold_secEarn), row->upgrade_value, state.curLevel - 1);
    // The sum stops at the maximum instead of wrapping round to a small income.
    if (__builtin_add_overflow(total, term, &total)) return std::numeric_limits<std::uint64_t>::max();
  }
  return total;
}

std::int64_t BaseEconomy::Bonus(int room) {
  const Struct_BaseConfig* row = room < 0 ? nullptr : Struct_BaseConfig::Row(static_cast<std::size_t>(room));
  // Integer division raises the reward once per five rooms: rooms 0 to 3 get the base, 4 to 8 get
  // 1.1 times it.
  return row ? static_cast<std::int64_t>(Grown(row->room_unlockReward, 1.1L, (room + 1) / 5)) : 0;
}

}  // namespace qb
