/*
 * Checks that the shipped CSV folders load into the static game tables: row counts, a few cells by
 * name, folder naming, table order and what a missing file leaves behind. The tables are shared by
 * the whole process, so each test that loads a folder ends by clearing them, by hand or in the
 * fixture's TearDown. One parameterised test repeats the same checks for three languages, and
 * plain tests cover the rest.
 */
#include "game/config/TableLoader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "game/config/WeaponUpData.h"

namespace qb {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(QB_SOURCE_DIR) / "assets";

// Looked up with at(), so a table that the loader lists but this map lacks throws and fails the
// test. An entry here that no table uses goes unnoticed.
const std::map<std::string, std::size_t> kShippedRows = {
    {"enemy.csv", 6},        {"enemylevel.csv", 1005}, {"enemyteam.csv", 10},   {"enemyWeapons.csv", 6},
    {"gunGroup.csv", 7},     {"level.csv", 51},        {"map.csv", 29},         {"prop.csv", 5},
    {"shop.csv", 26},        {"skills.csv", 3},        {"skin.csv", 10},        {"task.csv", 14},
    {"weapons.csv", 12},     {"prizeTarge.csv", 3},    {"baseconfig.csv", 9},   {"location.csv", 6},
    {"dailyconfig.csv", 8},  {"rouletteconfig.csv", 9}, {"balloongift.csv", 6}, {"target.csv", 101},
    {"upgradeconfig.csv", 210},
};

class ShippedFolder : public testing::TestWithParam<const char*> {
 protected:
  void TearDown() override { ClearAllTables(); }
};

TEST_P(ShippedFolder, LoadsEveryTableWithItsRows) {
  FolderLoadResult result = LoadTablesFromFolder(kAssets / TableFolderName(GetParam()));
  EXPECT_TRUE(result.Ok());
  for (const TableInfo& table : AllTables()) {
    EXPECT_EQ(table.count(), kShippedRows.at(table.file)) << table.file;
  }
  // Spot values the game relies on by name.
  EXPECT_EQ(Struct_Weapons::Row(9)->weapon_name, "M249");
  EXPECT_EQ(Struct_Weapons::Row(10)->weapon_name, "RPG");
  EXPECT_EQ(Struct_Weapons::Row(11)->weapon_name, "AK47");
  EXPECT_EQ(Struct_Level::Row(9)->enemy_level, "1000");
  // The grouping reads the table just loaded. With 210 rows in 7 classes, the average is 30 rows a
  // class, which fits three types of ten levels.
  WeaponUpData grouping;
  grouping.ResolveTable();
  EXPECT_EQ(grouping.weaponList.size(), 7u);
  EXPECT_EQ(grouping.GetMaxLevel(3, 2), 10);
}

INSTANTIATE_TEST_SUITE_P(TableLoader, ShippedFolder, testing::Values("US", "US2", "CN2"));

TEST(TableLoader, ChineseFolderCarriesChineseTexts) {
  LoadTablesFromFolder(kAssets / "CSV_CN2");
  EXPECT_EQ(Struct_Level::Row(0)->ui_text, "第1关");
  EXPECT_EQ(Struct_Skills::Row(0)->Skill_Name, "锁定击杀");
  // Nothing is cleared between the two loads, so this also shows that a load replaces the old
  // rows: if rows were appended, Row(0) would still be the Chinese one.
  LoadTablesFromFolder(kAssets / "CSV_US");
  EXPECT_EQ(Struct_Level::Row(0)->ui_text, "Level 1");
  ClearAllTables();
}

TEST(TableLoader, FolderNamesFollowTheLanguage) {
  EXPECT_EQ(TableFolderName("US"), "CSV_US");
  EXPECT_EQ(TableFolderName("US2"), "CSV_US2");
  EXPECT_EQ(TableFolderName("CN2"), "CSV_CN2");
}

TEST(TableLoader, LoadOrderIsTheStartUpOrder) {
  const auto& tables = AllTables();
  EXPECT_STREQ(tables.front().name, "Struct_Enemy");
  EXPECT_STREQ(tables[5].name, "Struct_Level");
  EXPECT_STREQ(tables.back().name, "Struct_upgradeconfig");
  // Compares addresses: FindTable has to return a pointer into the AllTables list itself, at place
  // 19 counted from 0.
  EXPECT_EQ(FindTable("target.csv"), &tables[19]);
  EXPECT_EQ(FindTable("nothing.csv"), nullptr);
}

TEST(TableLoader, MissingFileLogsAndLeavesItsTableEmpty) {
  // The process id keeps test runs side by side out of each other's folder. Leftovers are removed
  // first because copy reports an error for a file that already exists.
  std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / ("CSV_Partial-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::copy(kAssets / "CSV_US", folder);
  std::filesystem::remove(folder / "skin.csv");
  eng::LogCapture log;
  FolderLoadResult result = LoadTablesFromFolder(folder);
  EXPECT_EQ(result.missing, std::vector<std::string>{"skin.csv"});
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Load CSV " + folder.filename().string() + "/skin.csv failure"));
  EXPECT_EQ(Struct_Skin::Count(), 0u);
  // One absent file does not stop the load: the task table still gets its 14 rows.
  EXPECT_EQ(Struct_Task::Count(), 14u);
  ClearAllTables();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qb
