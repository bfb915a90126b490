// The "#" table reader and the records made from its rows. The first byte
// picks one of the game's tables; the rest is that table's file.
#include "FuzzSupport.h"

#include "game/config/CsvFile.h"
#include "game/config/TableLoader.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qb::fuzz::QuietOnce();
  if (size == 0) return 0;
  const auto& tables = qb::AllTables();
  const qb::TableInfo& table = tables[data[0] % tables.size()];
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  // Every cell of every row, past the last column too, as the loader and the
  // content check read them.
  std::size_t rowsWithCells = 0;
  for (const qb::CSVRow& row : qb::ParseCSV(text)) {
    rowsWithCells += row.empty() ? 0 : 1;
    for (std::size_t k = 0; k <= table.columnCount; ++k) (void)row.Cell(k);
  }
  table.clear();
  table.parseText(std::move(text));
  // One record per row that has cells, no more and no fewer.
  if (table.count() != rowsWithCells) __builtin_trap();
  table.clear();
  return 0;
}
