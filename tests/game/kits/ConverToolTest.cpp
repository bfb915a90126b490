/*
 * These tests pin down how ConverTool shortens amounts, writes durations and parses arrays of
 * strings, mostly at the values where the result changes form.
 */
#include "game/kits/ConverTool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qb {
namespace {

TEST(ConverTool, ToKCutsDigitsAndPicksTheUnitBySize) {
  struct Case {
    const char* value;
    const char* shown;
  };
  // Digits are cut, never rounded: 1999 shows as 1.9K. One decimal appears while the leading part
  // is below 100, so 99999 is 99.9K but 123456 is 123K. Q is the largest unit, so the biggest
  // 64-bit value grows to 18446Q.
  const Case cases[] = {
      {"0", "0"},           {"999", "999"},         {"1000", "1.0K"},        {"1550", "1.5K"},
      {"1999", "1.9K"},     {"12345", "12.3K"},     {"99999", "99.9K"},      {"123456", "123K"},
      {"999999", "999K"},   {"1000000", "1.0M"},    {"2500000", "2.5M"},     {"999999999", "999M"},
      {"1000000000", "1.0B"}, {"1000000000000", "1.0T"}, {"999999999999999", "999T"},
      {"1000000000000000", "1.0Q"}, {"18446744073709551615", "18446Q"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConverTool::ToK(c.value), c.shown) << c.value;
}

TEST(ConverTool, ToKLeavesTextThatIsNotAnAmountAlone) {
  EXPECT_EQ(ConverTool::ToK(""), "");
  EXPECT_EQ(ConverTool::ToK("abc"), "abc");
  // A minus sign is enough to make the text count as no amount.
  EXPECT_EQ(ConverTool::ToK("-5000"), "-5000");
}

TEST(ConverTool, TimeFormatCountsHoursPastADay) {
  EXPECT_EQ(ConverTool::TimeFormat(0), "00:00:00");
  EXPECT_EQ(ConverTool::TimeFormat(59), "00:00:59");
  EXPECT_EQ(ConverTool::TimeFormat(3725), "01:02:05");
  // 90000 / 3600 = 25, and the hours are not wrapped into days.
  EXPECT_EQ(ConverTool::TimeFormat(90000), "25:00:00");
  EXPECT_EQ(ConverTool::TimeFormat(360000), "100:00:00");
}

TEST(ConverTool, IsNeedDecimalBelowAHundred) {
  EXPECT_TRUE(ConverTool::IsNeedDecimal(99));
  EXPECT_FALSE(ConverTool::IsNeedDecimal(100));
}

TEST(ConverTool, StringArraysParseAndSplitIdsFromNumbers) {
  // An entry that cannot be parsed becomes 0 and keeps its place, so positions still match the
  // input.
  EXPECT_EQ(ConverTool::StringToIntArray({"3", "x", "-7"}), (std::vector<int>{3, 0, -7}));
  std::vector<std::string> ids;
  // Entries without exactly one number after the id give 0, but their id is still stored, so both
  // arrays stay the same length.
  EXPECT_EQ(ConverTool::StringToIntArrayEx({"gold-100", "gem-5-2", "plain"}, ids), (std::vector<int>{100, 0, 0}));
  EXPECT_EQ(ids, (std::vector<std::string>{"gold", "gem", "plain"}));
}

}  // namespace
}  // namespace qb
