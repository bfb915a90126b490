/*
 * Checks how table text becomes rows of cells and back again. Cells are separated by #, the usual
 * line ends are accepted even when mixed, and the first empty line ends the table, whatever
 * follows it. The parameterised cases compare cells only; the tests after them look at the closing
 * row, repeated reads, short rows and the writer.
 */
#include "game/config/CsvFile.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace qb {
namespace {

using Cells = std::vector<std::vector<std::string>>;

Cells ReadAll(const std::string& text) {
  Cells rows;
  // Parsing ends with a row that has no cells, which is left out here so that the cases list real
  // rows only.
  for (const CSVRow& row : ParseCSV(text)) {
    if (!row.empty()) rows.push_back(row.cells);
  }
  return rows;
}

struct ReaderCase {
  const char* name;
  std::string text;
  Cells expected;
};

class CsvReaderCases : public testing::TestWithParam<ReaderCase> {};

// Each case appears as a test of its own, named by the case's name field.
TEST_P(CsvReaderCases, ReadsRows) { EXPECT_EQ(ReadAll(GetParam().text), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    CSVFileReader, CsvReaderCases,
    testing::Values(
        ReaderCase{"EmptyCellsKept", "a#b##c", {{"a", "b", "", "c"}}},
        ReaderCase{"LfLineEnds", "1#x\n2#y\n3#z", {{"1", "x"}, {"2", "y"}, {"3", "z"}}},
        ReaderCase{"CrLfLineEnds", "1#x\r\n2#y\r\n", {{"1", "x"}, {"2", "y"}}},
        ReaderCase{"CrLineEnds", "1#x\r2#y\r", {{"1", "x"}, {"2", "y"}}},
        ReaderCase{"MixedLineEnds", "1\r\n2\n3\r4", {{"1"}, {"2"}, {"3"}, {"4"}}},
        ReaderCase{"FinalLineEndAddsNothing", "1#x\n", {{"1", "x"}}},
        ReaderCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF" "7#a\n8#b", {{"7", "a"}, {"8", "b"}}},
        ReaderCase{"FirstEmptyLineEndsTable", "1\n2\n3\n\n4\n5", {{"1"}, {"2"}, {"3"}}},
        ReaderCase{"EmptyCrLfLineEndsTable", "1\r\n\r\n2", {{"1"}}},
        ReaderCase{"LineOfSpacesIsARow", "1\n   \n2", {{"1"}, {"   "}, {"2"}}},
        ReaderCase{"TrailingHashGivesEmptyLastCell", "1#x#\n", {{"1", "x", ""}}},
        ReaderCase{"CellsNotTrimmed", " a # b,c ", {{" a ", " b,c "}}},
        ReaderCase{"EmptyText", "", {}},
        ReaderCase{"LeadingEmptyLine", "\n1#x", {}}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

TEST(CSVFileReader, ParseCsvEndsWithOneRowWithoutCells) {
  auto rows = ParseCSV("1#a\n2#b\n");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].LineText, "1#a");
  EXPECT_EQ(rows[1].LineText, "2#b");
  EXPECT_TRUE(rows[2].empty());
}

// Once the empty line has ended the table, further reads keep returning false and never reach the
// "2".
TEST(CSVFileReader, ReadRowStopsForGoodAfterTheEmptyLine) {
  CSVFileReader reader("1\n\n2\n");
  CSVRow row;
  EXPECT_TRUE(reader.ReadRow(row));
  row.Clear();
  EXPECT_FALSE(reader.ReadRow(row));
  EXPECT_FALSE(reader.ReadRow(row));
  EXPECT_TRUE(row.empty());
}

// Reading past the end gives empty text, so callers need not check the length of a short row.
TEST(CSVRow, CellPastTheEndOfAShortRowIsEmpty) {
  auto rows = ParseCSV("a#b");
  EXPECT_EQ(rows[0].Cell(1), "b");
  EXPECT_EQ(rows[0].Cell(5), "");
}

// The writer puts a # after every cell, the last one included, so three cells come back as four. A
// row without cells is written as an empty line, which ends the table for the reader. LineText is
// filled in by the writing.
TEST(CSVFileWriter, WritesTrailingHashAndReadsBackWithOneEmptyCell) {
  std::ostringstream out;
  CSVFileWriter writer(out);
  CSVRow row;
  row.cells = {"3", "Gold,100", ""};
  writer.WriteRow(row);
  CSVRow empty;
  writer.WriteRow(empty);
  EXPECT_EQ(row.LineText, "3#Gold,100##");
  EXPECT_EQ(out.str(), "3#Gold,100##\n\n");
  EXPECT_EQ(ReadAll(out.str()), (Cells{{"3", "Gold,100", "", ""}}));
}

}  // namespace
}  // namespace qb
