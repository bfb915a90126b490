#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qb {

// Number and time formatting for the screens.
class ConverTool {
 public:
  // Decimal text of an amount, abbreviated from 1000 on: 1.5K, 123K, 2.5M.
  // Digits are cut, never rounded. Text that is not a number is returned as
  // it came.
  static std::string ToK(const std::string& value);
  static bool IsNeedDecimal(std::uint64_t value) { return value / 100 == 0; }
  // "hh:mm:ss"; hours go past 24.
  static std::string TimeFormat(int seconds);
  static std::vector<int> StringToIntArray(const std::vector<std::string>& array);
  // Each element is "<id>-<number>": the ids go to `ids`, the numbers are returned.
  static std::vector<int> StringToIntArrayEx(const std::vector<std::string>& array, std::vector<std::string>& ids);
};

}  // namespace qb
