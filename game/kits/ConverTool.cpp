/*
 * Converts between plain numbers and the text shown or stored for them. Parsing goes through the
 * TryParse helpers, so unreadable input falls back to the original text or to 0 instead of
 * failing.
 */
#include "game/kits/ConverTool.h"

#include "game/config/CsvCells.h"

#include <cstdio>

namespace qb {

std::string ConverTool::ToK(const std::string& value) {
  std::optional<std::uint64_t> parsed = TryParseUInt64(value);
  if (!parsed) return value;
  const std::uint64_t amount = *parsed;
  if (amount < 1000) return value;
  struct Unit {
    std::uint64_t upTo;
    std::uint64_t divisor;
    const char* name;
  };
  static constexpr Unit kUnits[] = {{999999ull, 1000ull, "K"},
                                    {999999999ull, 1000000ull, "M"},
                                    {999999999999ull, 1000000000ull, "B"},
                                    {999999999999999ull, 1000000000000ull, "T"}};
  // Used when no row of the table matches, that is from 1000000000000000 upwards.
  std::uint64_t divisor = 1000000000000000ull;
  const char* unit = "Q";
  for (const Unit& u : kUnits) {
    if (amount <= u.upTo) {
      divisor = u.divisor;
      unit = u.name;
      break;
    }
  }
  const std::uint64_t q = amount / divisor;
  // Counts tenths of the unit; its last digit is the decimal. For 12345, q is 12 and t is 123,
  // giving 12.3K, while 123456 has q of 100 or more and becomes 123K.
  const std::uint64_t t = amount / (divisor / 10);
  if (q >= 100) return std::to_string(q) + unit;
  return std::to_string(q) + "." + std::to_string(t % 10) + unit;
}

std::string ConverTool::TimeFormat(int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
  return text;
}

std::vector<int> ConverTool::StringToIntArray(const std::vector<std::string>& array) {
  std::vector<int> out;
  out.reserve(array.size());
  // Unreadable items become 0 rather than being dropped, so indices still match the input.
  for (const std::string& item : array) out.push_back(TryParseInt32(item).value_or(0));
  return out;
}

// Both results stay parallel to the input: "12-5" gives id "12" and 5, and an item without a dash
// is all id with number 0. ids is cleared before reading, so it must not be the same vector as
// array.
std::vector<int> ConverTool::StringToIntArrayEx(const std::vector<std::string>& array, std::vector<std::string>& ids) {
  std::vector<int> out;
  ids.clear();
  for (const std::string& item : array) {
    const std::size_t dash = item.find('-');
    ids.push_back(item.substr(0, dash));
    out.push_back(dash == std::string::npos ? 0 : TryParseInt32(item.substr(dash + 1)).value_or(0));
  }
  return out;
}

}  // namespace qb
