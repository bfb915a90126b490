#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// Number cells as the tables read them. Unsigned cells are decimal, with
// surrounding spaces and a leading "+" allowed; float cells are decimal with a
// point and an optional exponent. The Try forms say whether the cell parsed;
// the plain forms give 0 for anything that does not (empty, letters, a
// negative unsigned, out of range), silently, as the tables expect.
std::optional<uint32_t> TryParseUInt32(std::string_view cell);
std::optional<uint64_t> TryParseUInt64(std::string_view cell);
std::optional<float> TryParseFloat(std::string_view cell);
// Signed 32-bit, for list items such as enemy levels ("-" allowed).
std::optional<int32_t> TryParseInt32(std::string_view cell);

uint32_t ParseUInt32(std::string_view cell);
uint64_t ParseUInt64(std::string_view cell);
float ParseFloat(std::string_view cell);
int32_t ParseInt32(std::string_view cell);

// Splits a list cell on `separator`. An empty text is a list of one empty
// item, as the consumers split it.
std::vector<std::string> SplitList(std::string_view text, char separator);

// Plain decimal text of a number, as GetStruct compares columns.
std::string CellText(uint32_t value);
std::string CellText(uint64_t value);
std::string CellText(float value);
inline const std::string& CellText(const std::string& value) { return value; }

}  // namespace qb
