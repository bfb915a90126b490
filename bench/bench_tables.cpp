#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/config/TableLoader.h"

// Start-up reads all 21 tables of the player's language; this measures that
// read and parse from disk for one folder (target: at most 3 ms).
static void BM_LoadAllTablesOfOneFolder(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::path(QB_SOURCE_DIR) / "assets" / "CSV_US";
  std::size_t bytes = 0;
  for (auto _ : state) {
    qb::FolderLoadResult result = qb::LoadTablesFromFolder(folder);
    if (!result.Ok()) {
      state.SkipWithError("a table file is missing");
      break;
    }
    bytes = result.bytes;
    benchmark::DoNotOptimize(qb::Struct_Level::Count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  qb::ClearAllTables();
}
BENCHMARK(BM_LoadAllTablesOfOneFolder)->Unit(benchmark::kMillisecond);

// Parsing alone, without the file reads.
static void BM_ParseLevelTable(benchmark::State& state) {
  const auto text = qb::ReadTextFile(std::filesystem::path(QB_SOURCE_DIR) / "assets" / "CSV_US" / "level.csv");
  if (!text) {
    state.SkipWithError("level.csv is missing");
    return;
  }
  for (auto _ : state) {
    qb::Struct_Level::Clear();
    qb::ParseTableText<qb::Struct_Level>(*text);
    benchmark::DoNotOptimize(qb::Struct_Level::Count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text->size()));
  qb::Struct_Level::Clear();
}
BENCHMARK(BM_ParseLevelTable)->Unit(benchmark::kMicrosecond);
