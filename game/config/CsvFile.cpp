/*
 * Reads and writes "#"-separated table text. ReadTextFile loads the bytes, CSVFileReader walks
 * them with a position that only moves forward, and ParseCSV collects its rows until the first
 * failed read.
 */
#include "game/config/CsvFile.h"

#include <fstream>

namespace qb {

// The view points into this row, so it must not outlive the row or a change to its cells.
std::string_view CSVRow::Cell(std::size_t i) const {
  if (i >= cells.size()) return {};
  return cells[i];
}

void CSVRow::Clear() {
  cells.clear();
  LineText.clear();
}

CSVFileReader::CSVFileReader(std::string text) : text_(std::move(text)) {
  if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;
}

std::optional<CSVFileReader> CSVFileReader::FromFile(const std::filesystem::path& path) {
  auto text = ReadTextFile(path);
  if (!text) return std::nullopt;
  return CSVFileReader(std::move(*text));
}

bool CSVFileReader::ReadRow(CSVRow& row) {
  // A text that ends with a line end has no further (empty) line after it.
  if (ended_ || pos_ >= text_.size()) {
    ended_ = true;
    return false;
  }
  std::size_t end = text_.find_first_of("\r\n", pos_);
  if (end == std::string::npos) end = text_.size();
  std::string_view line(text_.data() + pos_, end - pos_);
  pos_ = end;
  if (pos_ < text_.size()) {
    // CR LF is skipped as a pair; a leftover LF would look like an empty line and end the table
    // early.
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
  }
  row.LineText.assign(line);
  if (line.empty()) {
    // Latches the end: later calls return false even if text follows the empty line.
    ended_ = true;
    return false;
  }
  std::size_t start = 0;
  while (true) {
    std::size_t hash = line.find('#', start);
    if (hash == std::string_view::npos) {
      row.cells.emplace_back(line.substr(start));
      break;
    }
    row.cells.emplace_back(line.substr(start, hash - start));
    start = hash + 1;
  }
  return true;
}

void CSVFileWriter::WriteRow(CSVRow& row) {
  std::string line;
  for (std::size_t i = 0; i < row.cells.size(); ++i) {
    if (i > 0) line += '#';
    line += row.cells[i];
  }
  // {"7", "sword"} becomes "7#sword#", which reads back with a third, empty cell.
  if (!row.cells.empty()) line += '#';
  row.LineText = line;
  *out_ << line << '\n';
}

std::vector<CSVRow> ParseCSV(std::string text) {
  CSVFileReader reader(std::move(text));
  std::vector<CSVRow> rows;
  while (true) {
    rows.emplace_back();
    // The row is added before reading, so the failed read leaves the cell-less last row.
    if (!reader.ReadRow(rows.back())) break;
  }
  return rows;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
  // Opened at the end so tellg gives the size; binary mode keeps that equal to the bytes read. An
  // empty file gives an empty text, not nullopt.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string text(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(text.data(), size)) return std::nullopt;
  return text;
}

}  // namespace qb
