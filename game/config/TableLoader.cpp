/*
 * Puts the 21 record types behind one array of names, column spans and function pointers, so that
 * plain loops can find, clear and load the tables. A load empties the tables, then reads the files
 * in array order and hands the text to that table's parser, which fills the record type's static
 * collections. A file that cannot be read is noted in the result and skipped.
 */
#include "game/config/TableLoader.h"

#include "engine/core/Log.h"

namespace qb {

namespace {

template <class T>
constexpr TableInfo InfoOf() {
  return TableInfo{T::kName,
                   T::kFile,
                   T::kColumnCount,
                   std::span<const char* const>(T::kColumns.data(), T::kColumns.size()),
                   std::span<const ColumnKind>(T::kColumnKinds.data(), T::kColumnKinds.size()),
                   &ParseTableText<T>,
                   &T::Clear,
                   &T::Count};
}

}  // namespace

const std::array<TableInfo, 21>& AllTables() {
  // Built on the first call and kept, so pointers from FindTable stay valid. Fewer than 21 entries
  // would still compile, leaving null function pointers for the loops below to call.
  static const std::array<TableInfo, 21> tables = {
      InfoOf<Struct_Enemy>(),       InfoOf<Struct_Enemylevel>(),  InfoOf<Struct_EnemyTeam>(),
      InfoOf<Struct_EnemyWeapons>(), InfoOf<Struct_GunGroup>(),   InfoOf<Struct_Level>(),
      InfoOf<Struct_Map>(),         InfoOf<Struct_Prop>(),        InfoOf<Struct_Shop>(),
      InfoOf<Struct_Skills>(),      InfoOf<Struct_Skin>(),        InfoOf<Struct_Task>(),
      InfoOf<Struct_Weapons>(),     InfoOf<Struct_PrizeTarget>(), InfoOf<Struct_BaseConfig>(),
      InfoOf<Struct_Location>(),    InfoOf<Struct_dailyconfig>(), InfoOf<Struct_roulette>(),
      InfoOf<Struct_BalloonGift>(), InfoOf<Struct_Target>(),      InfoOf<Struct_upgradeconfig>(),
  };
  return tables;
}

const TableInfo* FindTable(std::string_view file) {
  for (const TableInfo& table : AllTables()) {
    if (file == table.file) return &table;
  }
  return nullptr;
}

std::string TableFolderName(std::string_view language) { return "CSV_" + std::string(language); }

void ClearAllTables() {
  for (const TableInfo& table : AllTables()) table.clear();
}

FolderLoadResult LoadTablesFromFolder(const std::filesystem::path& folder) {
  FolderLoadResult result;
  // Parsing appends and numbers rows from 0 again, so without this a reload would double
  // DatasList.
  ClearAllTables();
  // A trailing slash makes filename() empty: "data/CSV_US/" gets "CSV_US" from its parent path.
  const std::string folderName = folder.filename().empty() ? folder.parent_path().filename().string()
                                                           : folder.filename().string();
  for (const TableInfo& table : AllTables()) {
    auto text = ReadTextFile(folder / table.file);
    if (!text) {
      eng::Log::Info("Load CSV " + folderName + "/" + table.file + " failure");
      result.missing.emplace_back(table.file);
      continue;
    }
    // Counted first, because the next line moves the text away.
    result.bytes += text->size();
    table.parseText(std::move(*text));
  }
  return result;
}

}  // namespace qb
