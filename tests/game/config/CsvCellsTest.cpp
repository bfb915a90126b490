/*
 * Pins down how the text of a table cell becomes a number or a list. The Try functions return
 * nullopt for text that is not fully a number of their kind, and the plain ones turn that into 0.
 * One table of cells is run through the unsigned and float parsers together, so the differences
 * between column kinds show side by side.
 */
#include "game/config/CsvCells.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qb {
namespace {

struct NumberCase {
  const char* cell;
  std::optional<uint32_t> u32;
  std::optional<uint64_t> u64;
  // The float column takes signs, fractions and exponents that the unsigned ones refuse.
  // 4294967295 is the largest 32-bit value, so one more fits only the other two; 2 to the 64th
  // fits float alone. 1e40 is beyond float, whose limit is about 3.4e38, and is refused instead of
  // becoming infinity.
  std::optional<float> f32;
};

// What each column kind makes of a cell; nullopt = does not parse (reads as 0).
const NumberCase kNumberCases[] = {
    {"7", 7u, 7u, 7.0f},
    {" 7 ", 7u, 7u, 7.0f},
    {"+5", 5u, 5u, 5.0f},
    {"-1", std::nullopt, std::nullopt, -1.0f},
    {"abc", std::nullopt, std::nullopt, std::nullopt},
    {"", std::nullopt, std::nullopt, std::nullopt},
    {"   ", std::nullopt, std::nullopt, std::nullopt},
    {"0.25", std::nullopt, std::nullopt, 0.25f},
    {"1e2", std::nullopt, std::nullopt, 100.0f},
    {"2.5E-1", std::nullopt, std::nullopt, 0.25f},
    {".5", std::nullopt, std::nullopt, 0.5f},
    {"4294967295", 4294967295u, 4294967295u, 4294967295.0f},
    {"4294967296", std::nullopt, 4294967296u, 4294967296.0f},
    {"18446744073709551616", std::nullopt, std::nullopt, 18446744073709551616.0f},
    {"1e40", std::nullopt, std::nullopt, std::nullopt},
    {"12abc", std::nullopt, std::nullopt, std::nullopt},
    {"1 2", std::nullopt, std::nullopt, std::nullopt},
    {"++5", std::nullopt, std::nullopt, std::nullopt},
    {"0x10", std::nullopt, std::nullopt, std::nullopt},
    {"1,000", std::nullopt, std::nullopt, std::nullopt},
    {"inf", std::nullopt, std::nullopt, std::nullopt},
    {"nan", std::nullopt, std::nullopt, std::nullopt},
};

TEST(CsvCells, NumberCellsParseByColumnKind) {
  for (const NumberCase& c : kNumberCases) {
    // Names the cell in a failure, since the checks below are the same for all cases.
    SCOPED_TRACE(std::string("cell \"") + c.cell + "\"");
    EXPECT_EQ(TryParseUInt32(c.cell), c.u32);
    EXPECT_EQ(TryParseUInt64(c.cell), c.u64);
    EXPECT_EQ(TryParseFloat(c.cell), c.f32);
    EXPECT_EQ(ParseUInt32(c.cell), c.u32.value_or(0));
    EXPECT_EQ(ParseUInt64(c.cell), c.u64.value_or(0));
    EXPECT_EQ(ParseFloat(c.cell), c.f32.value_or(0.0f));
  }
}

TEST(CsvCells, SignedListItems) {
  EXPECT_EQ(TryParseInt32("-3"), -3);
  EXPECT_EQ(TryParseInt32(" 1000 "), 1000);
  // The lowest 32-bit value still parses, while 2147483648 is one above the highest and does not.
  EXPECT_EQ(TryParseInt32("-2147483648"), INT32_MIN);
  EXPECT_EQ(TryParseInt32("2147483648"), std::nullopt);
  EXPECT_EQ(TryParseInt32("-+3"), std::nullopt);
  EXPECT_EQ(ParseInt32("x"), 0);
}

// There is one more item than separators, so "10_8_" has an empty third item and empty text gives
// one empty item.
TEST(CsvCells, SplitListKeepsEmptyItems) {
  EXPECT_EQ(SplitList("3,3,4", ','), (std::vector<std::string>{"3", "3", "4"}));
  EXPECT_EQ(SplitList("7", ','), (std::vector<std::string>{"7"}));
  EXPECT_EQ(SplitList("", ','), (std::vector<std::string>{""}));
  EXPECT_EQ(SplitList("10_8_", '_'), (std::vector<std::string>{"10", "8", ""}));
}

}  // namespace
}  // namespace qb
