/*
 * Turns table cells into numbers, number values back into text, and list cells into items. The Try
 * parsers trim the cell, handle the sign themselves and let std::from_chars read the rest,
 * accepting it only if every character was used; the plain parsers wrap them and turn a failure
 * into 0.
 */
#include "game/config/CsvCells.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace qb {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// " +42 " gives 42. "4 2" stops at the inner space and is refused, as is "4294967296" for
// uint32_t, which is out of range.
template <class T>
std::optional<T> ParseUnsigned(std::string_view cell) {
  std::string_view s = Trim(cell);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
  T value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<uint32_t> TryParseUInt32(std::string_view cell) { return ParseUnsigned<uint32_t>(cell); }
std::optional<uint64_t> TryParseUInt64(std::string_view cell) { return ParseUnsigned<uint64_t>(cell); }

std::optional<int32_t> TryParseInt32(std::string_view cell) {
  std::string_view s = Trim(cell);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // ParseUnsigned would itself accept spaces or another "+", so this check is what refuses "- 5"
  // and "-+5".
  if (s.empty() || !std::isdigit(static_cast<unsigned char>(s.front()))) return std::nullopt;
  auto magnitude = ParseUnsigned<uint32_t>(s);
  if (!magnitude) return std::nullopt;
  // Widened to 64 bits before negating, so the magnitude 2147483648 passes as "-2147483648" but is
  // refused without the minus.
  int64_t value = negative ? -int64_t(*magnitude) : int64_t(*magnitude);
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return int32_t(value);
}

std::optional<float> TryParseFloat(std::string_view cell) {
  std::string_view s = Trim(cell);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Digits, one point and an exponent only: no "inf", "nan" or hex.
  if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s.front())) || s.front() == '.')) {
    return std::nullopt;
  }
  for (char c : s) {
    bool ok = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
    if (!ok) return std::nullopt;
  }
  float value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  // "1.2.3" is read up to "1.2", and the leftover ".3" refuses the cell; "1e99" is out of range
  // for a float.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

// A result of 0 may be a real zero or a bad cell; callers that must tell them apart need the Try
// form.
uint32_t ParseUInt32(std::string_view cell) { return TryParseUInt32(cell).value_or(0); }
uint64_t ParseUInt64(std::string_view cell) { return TryParseUInt64(cell).value_or(0); }
float ParseFloat(std::string_view cell) { return TryParseFloat(cell).value_or(0.0f); }
int32_t ParseInt32(std::string_view cell) { return TryParseInt32(cell).value_or(0); }

// N separators give N + 1 items, empty ones included: "1,,2," split on ',' gives "1", "", "2" and
// "".
std::vector<std::string> SplitList(std::string_view text, char separator) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      items.emplace_back(text.substr(start));
      return items;
    }
    items.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::string CellText(uint32_t value) { return std::to_string(value); }
std::string CellText(uint64_t value) { return std::to_string(value); }

// std::to_chars writes the shortest text that reads back as the same float, so 0.1f gives "0.1";
// large values may use an exponent, which TryParseFloat accepts. It adds no terminator, hence the
// string built from two pointers.
std::string CellText(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace qb
