/*
 * Checks the content check: the shipped tables must pass it, and tables broken on purpose must be
 * reported by file, row and column. BrokenCopy lays the files of one fixture folder over a copy of
 * the US tables, so a test differs from good content only where it means to. CheckTables then
 * returns a report, which the tests search for the expected problem and print when it is absent.
 * The last test feeds the printer a report made by hand.
 */
#include "game/config/TableCheck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/config/TableLoader.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
const fs::path kAssets = fs::path(QB_SOURCE_DIR) / "assets";
const fs::path kFixtures = fs::path(QB_TEST_DIR) / "fixtures";

// Gives the printed report as text, so a failed check shows what was found instead.
std::string Describe(const TableReport& report) {
  std::ostringstream out;
  PrintTableReport(report, out);
  return out.str();
}

// Rows count from 1. Row 0 with an empty column stands for a problem with the file as a whole,
// such as a missing one.
bool Names(const TableReport& report, const std::string& file, uint32_t row, const std::string& column) {
  return std::any_of(report.problems.begin(), report.problems.end(), [&](const TableProblem& p) {
    return p.file == file && p.row == row && p.column == column;
  });
}

// A copy of the US tables with one fixture folder's files laid over it.
class BrokenCopy : public testing::Test {
 protected:
  fs::path Make(const std::string& fixture) {
    // The pid keeps parallel runs of the suite (other build folders) apart.
    folder_ = fs::path(testing::TempDir()) / ("CSV_" + fixture + "-" + std::to_string(::getpid()));
    // Clears what an earlier run may have left, since the plain copy that follows does not
    // overwrite files.
    fs::remove_all(folder_);
    fs::copy(kAssets / "CSV_US", folder_);
    for (const auto& entry : fs::directory_iterator(kFixtures / fixture)) {
      // A fixture file replaces the shipped one of the same name; overwriting has to be asked for,
      // as the copy is already in place.
      fs::copy_file(entry.path(), folder_ / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
    return folder_;
  }
  void TearDown() override {
    ClearAllTables();
    // The folder name is still empty if a test ends before Make has set it.
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  fs::path folder_;
};

class ShippedTables : public testing::TestWithParam<const char*> {
 protected:
  void TearDown() override { ClearAllTables(); }
};

TEST_P(ShippedTables, PassTheCheck) {
  TableReport report = CheckTables(kAssets / TableFolderName(GetParam()));
  EXPECT_TRUE(report.Ok()) << Describe(report);
  // Fails if a table is left out of the check, which would otherwise look like a pass.
  EXPECT_EQ(report.tables.size(), 21u);
  EXPECT_EQ(report.RowsIn("level.csv"), 51u);
}

INSTANTIATE_TEST_SUITE_P(TableCheck, ShippedTables, testing::Values("US", "US2", "CN2"));

// A short row lacks all columns after its last cell, but the problem is named by the first of
// them.
TEST_F(BrokenCopy, ShortRowNamesFileRowAndFirstMissingColumn) {
  TableReport report = CheckTables(Make("short_row"));
  EXPECT_TRUE(Names(report, "weapons.csv", 4, "upgrades_price")) << Describe(report);
}

TEST_F(BrokenCopy, MissingWeaponIdIsNamed) {
  TableReport report = CheckTables(Make("missing_weapon_id"));
  EXPECT_TRUE(Names(report, "enemyWeapons.csv", 3, "weapon_id")) << Describe(report);
  EXPECT_EQ(report.ProblemsIn("enemyWeapons.csv"), 1u);
}

TEST_F(BrokenCopy, BossLevelWithoutItsEnemyLevelRowIsNamed) {
  TableReport report = CheckTables(Make("boss_without_enemy_level"));
  EXPECT_TRUE(Names(report, "level.csv", 50, "enemy_level")) << Describe(report);
  // One missing row must lead to one problem, not to a chain of follow-up messages.
  EXPECT_EQ(report.problems.size(), 1u) << Describe(report);
}

TEST_F(BrokenCopy, TaskRowsThatCannotRegisterAreReportedNotFatal) {
  TableReport report = CheckTables(Make("bad_tasks"));
  EXPECT_TRUE(Names(report, "task.csv", 2, "type")) << Describe(report);
  EXPECT_TRUE(Names(report, "task.csv", 3, "sub_id")) << Describe(report);
  // The good first row must stay unnamed, so the check does not simply blame the whole file.
  EXPECT_FALSE(Names(report, "task.csv", 1, "type"));
}

TEST_F(BrokenCopy, MissingFileAndUnreadableNumberAreReported) {
  fs::path folder = Make("short_row");
  fs::remove(folder / "prop.csv");
  {
    std::ofstream out(folder / "skills.csv", std::ios::app);
    out << "3#Extra#soon#Skill_Extra#\n";
  }
  TableReport report = CheckTables(folder);
  EXPECT_TRUE(Names(report, "prop.csv", 0, "")) << Describe(report);
  EXPECT_TRUE(Names(report, "skills.csv", 4, "Skill_CD")) << Describe(report);
}

TEST_F(BrokenCopy, UpgradeGroupingOutOfOrderIsNamed) {
  fs::path folder = Make("short_row");
  std::ofstream out(folder / "upgradeconfig.csv");
  // The third cell goes 1, 1, 3 down the rows, so a step is skipped at row 3. This replaces the
  // whole file, and it is closed before the check reads it.
  out << "1#1#1#1#0#0#0#\n2#1#1#2#1#100#0#\n3#1#3#1#0#0#0#\n";
  out.close();
  TableReport report = CheckTables(folder);
  EXPECT_TRUE(Names(report, "upgradeconfig.csv", 3, "type")) << Describe(report);
}

// No table is read here. The problem count beside a table is worked out from the list, giving 0
// for level.csv and 1 for weapons.csv. The spaces in the expected text fix the column widths too.
// The shop problem has row 0, so its line goes straight from file to column without a row number.
TEST(TableCheck, PrinterListsEveryTableAndEachProblem) {
  TableReport report;
  report.folder = "assets/CSV_US";
  report.tables = {{"level.csv", 51}, {"weapons.csv", 12}};
  report.problems = {{"weapons.csv", 4, "upgrades_price", "row has 39 cells, the table has 42 columns"},
                     {"shop.csv", 0, "get_count", "no diamond pack of 700"}};
  std::ostringstream out;
  PrintTableReport(report, out);
  std::string text = out.str();
  EXPECT_NE(text.find("Tables in assets/CSV_US"), std::string::npos);
  EXPECT_NE(text.find("level.csv                 51         0"), std::string::npos) << text;
  EXPECT_NE(text.find("weapons.csv               12         1"), std::string::npos) << text;
  EXPECT_NE(text.find("weapons.csv row 4, upgrades_price: row has 39 cells"), std::string::npos);
  EXPECT_NE(text.find("shop.csv get_count: no diamond pack of 700"), std::string::npos);
  EXPECT_NE(text.find("2 problems"), std::string::npos);
}

}  // namespace
}  // namespace qb
