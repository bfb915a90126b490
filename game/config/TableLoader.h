#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/Tables.h"

namespace qb {

// One of the 21 tables, seen without its record type: what the loader, the
// content check and the summary need.
struct TableInfo {
  const char* name;  // "Struct_Level"
  const char* file;  // "level.csv"
  std::size_t columnCount;
  std::span<const char* const> columns;
  std::span<const ColumnKind> columnKinds;
  void (*parseText)(std::string text);  // appends the text's rows to the table
  void (*clear)();
  std::size_t (*count)();
};

// The tables in the fixed start-up order.
const std::array<TableInfo, 21>& AllTables();
// The table with that file name ("level.csv"), or null.
const TableInfo* FindTable(std::string_view file);

// Parses one table's text into T's DatasList and DatasMap, row index counting
// from 0 in file order.
template <class T>
void ParseTableText(std::string text) {
  std::vector<CSVRow> rows = ParseCSV(std::move(text));
  for (std::size_t i = 0; i < rows.size(); ++i) T::CreateFromCSVRow(static_cast<uint32_t>(i), rows[i]);
}

// The folder of a language's tables: "CSV_US", "CSV_US2" or "CSV_CN2".
std::string TableFolderName(std::string_view language);

struct FolderLoadResult {
  std::vector<std::string> missing;  // files that could not be read
  std::size_t bytes = 0;             // text read, all tables
  bool Ok() const { return missing.empty(); }
};

// Empties every table, then loads all 21 from the folder on disk in start-up
// order. A missing file logs "Load CSV <folder>/<file> failure" and leaves its
// table empty; the others still load.
FolderLoadResult LoadTablesFromFolder(const std::filesystem::path& folder);

void ClearAllTables();

}  // namespace qb
