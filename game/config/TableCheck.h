#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// One fault in a table folder. `row` is 1-based (the file's line); 0 means
// the table as a whole. `column` is empty when no single column is at fault.
struct TableProblem {
  std::string file;
  uint32_t row = 0;
  std::string column;
  std::string message;
};

struct TableRowCount {
  std::string file;
  std::size_t rows = 0;
};

struct TableReport {
  std::string folder;
  std::vector<TableRowCount> tables;  // start-up order
  std::vector<TableProblem> problems;

  bool Ok() const { return problems.empty(); }
  std::size_t ProblemsIn(std::string_view file) const;
  std::size_t RowsIn(std::string_view file) const;
};

// The content check's table rules over one folder ("assets/CSV_US"): every
// row complete and every number readable, every id and position a row names
// present, list cells long enough for their consumers, the counts the screens
// rely on, a complete upgrade grouping, task rows that register and level
// difficulty that never falls. Loads the folder into the game's tables (they
// stay loaded afterwards).
TableReport CheckTables(const std::filesystem::path& folder);

// The text each table was read from, by file name ("level.csv"); no text is
// a file that could not be read.
using TableTexts = std::map<std::string, std::optional<std::string>, std::less<>>;

// The same rules over tables the caller has already loaded (the start-up
// loader), given their texts. A table with no entry in `texts` is taken as
// not loaded and only the rules across tables see it.
TableReport CheckLoadedTables(std::string folder, const TableTexts& texts);

// "level.csv row 10, enemy_level: ..." (row and column left out when 0/empty).
std::string FormatProblem(const TableProblem& problem);

// One block per folder: a line per table with its rows and problems, then the
// problems themselves.
void PrintTableReport(const TableReport& report, std::ostream& out);

}  // namespace qb
