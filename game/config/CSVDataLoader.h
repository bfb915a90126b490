#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/config/CsvFile.h"
#include "engine/core/Routine.h"

namespace qb {

// The table registry the start-up routine fills and then loads: asset key to
// row parser, in registration order (the order of loading), one table at a
// time, from the table bundle when it is loaded, else from the built-in
// resources.
class CSVDataLoader {
 public:
  using CSVLoadFunc = void (*)(uint32_t index, const CSVRow& row);
  struct Entry {
    std::string key;  // "CSV_US/level.csv"
    CSVLoadFunc parser;
  };

  // `tableFolder` is the language part of the folder: "US", "US2" or "CN2".
  explicit CSVDataLoader(std::string tableFolder) : folder_(std::move(tableFolder)) {}

  // Registers table T under "CSV_" + folder + "/" + T::GetCSVFile(). A key
  // registered twice is a programming error: logged, and the second ignored.
  template <class T>
  bool Add() {
    return AddKey("CSV_" + folder_ + "/" + T::GetCSVFile(), &T::CreateFromCSVRow);
  }

  const std::vector<Entry>& LoadFuncs() const { return m_LoadFuncs; }

  // Loads every registered table in order, waiting for each request before the
  // next; each table's old rows go first. The loader must outlive the routine
  // (start-up awaits it).
  eng::Routine Load();

  // The bundle that may hold the tables: "CSV_US/csv".
  std::string BundlePath() const { return "CSV_" + folder_ + "/csv"; }
  // The asset name inside the bundle: the key's file name without extension ("level").
  static std::string BundleAssetName(std::string_view key);
  // The built-in resource path: the key with every ".csv" removed ("CSV_US/level").
  static std::string ResourcePath(std::string_view key);

  // Parses a fetched text and hands every row to the parser; no text logs
  // "Load CSV <key> failure" and leaves the table empty.
  static void RealLoad(const std::optional<std::string>& text, const std::string& key, CSVLoadFunc parser);

  // After the load: one warning per table the content check would refuse,
  // naming its first problem (file, row, column) and how many it has, and an
  // error when the level table has no row at all, since the game then has no
  // levels. `texts` holds what was read, by file name. The rules across
  // tables only run when all of them were loaded here.
  void ReportBadTables(const std::map<std::string, std::optional<std::string>, std::less<>>& texts) const;

 private:
  bool AddKey(std::string key, CSVLoadFunc parser);

  std::string folder_;
  std::vector<Entry> m_LoadFuncs;
};

}  // namespace qb
