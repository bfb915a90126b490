#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// One line of a table file: its cells in order, and the raw line without its
// line end.
class CSVRow {
 public:
  std::vector<std::string> cells;
  std::string LineText;

  std::size_t size() const { return cells.size(); }
  bool empty() const { return cells.empty(); }
  const std::string& operator[](std::size_t i) const { return cells[i]; }
  // The cell at `i`, or an empty text past the end of a short row.
  std::string_view Cell(std::size_t i) const;
  void Clear();
};

// Reads the game's "#"-separated table text line by line. Lines end with LF,
// CR LF or CR; a byte-order mark at the start is skipped; the first empty line
// ends the table. Cells are neither trimmed nor unquoted.
class CSVFileReader {
 public:
  explicit CSVFileReader(std::string text);
  // Reads a whole file; nothing when it cannot be opened.
  static std::optional<CSVFileReader> FromFile(const std::filesystem::path& path);

  // Reads the next line into `row` (cells appended, LineText replaced).
  // Returns false at the end of the text or on an empty line.
  bool ReadRow(CSVRow& row);

 private:
  std::string text_;
  std::size_t pos_ = 0;
  bool ended_ = false;
};

// Writes rows the way the reader reads them: cells joined by "#", one more "#"
// after the last cell, one line per row (LF).
class CSVFileWriter {
 public:
  explicit CSVFileWriter(std::ostream& out) : out_(&out) {}

  void WriteRow(CSVRow& row);

 private:
  std::ostream* out_;
};

// Splits table text into rows. Like the game's loader, the list always ends
// with one extra row that has no cells; row parsers skip cell-less rows.
std::vector<CSVRow> ParseCSV(std::string text);

// The whole file as text; nothing when it cannot be opened.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

}  // namespace qb
