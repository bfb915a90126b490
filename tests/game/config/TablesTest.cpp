/*
 * Feeds short '#'-separated texts to ParseTableText and checks how cells land in typed columns,
 * where parsing stops and how lookups by row number or column value answer. Rows go into static
 * storage for each table type, so the fixture clears it before and after every test. Cells are
 * matched to columns by position, which is why the last test pins column counts and names.
 */
#include "game/config/Tables.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/config/TableLoader.h"

namespace qb {
namespace {

class TablesTest : public testing::Test {
 protected:
  void SetUp() override { ClearAllTables(); }
  void TearDown() override { ClearAllTables(); }
};

TEST_F(TablesTest, RowsFillColumnsByPositionAndKeepFileOrder) {
  // The third row probes number parsing: "abc" in a float column reads as 0, while -1 and 0.25
  // keep their sign and fraction.
  ParseTableText<Struct_Enemylevel>("0#50#2.6#4\n1#60#2.54#4\n2#abc#-1#0.25\n");
  ASSERT_EQ(Struct_Enemylevel::Count(), 3u);
  const Struct_Enemylevel* row = Struct_Enemylevel::Row(2);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->_id, 2u);
  EXPECT_EQ(row->level_id, 2u);
  EXPECT_EQ(row->enemyHealth, 0.0f);
  EXPECT_EQ(row->readyTime, -1.0f);
  EXPECT_EQ(row->atkRange, 0.25f);
  // The map holds plain pointers to the row objects in DatasList, so both ways lead to the same
  // row.
  EXPECT_EQ(Struct_Enemylevel::DatasMap.at(1), Struct_Enemylevel::DatasList[1].get());
}

TEST_F(TablesTest, RowsAfterTheFirstEmptyLineAreNotLoaded) {
  ParseTableText<Struct_Prop>("0#Score\n1#Gold\n2#Diamond\n\n3#Weapon\n4#Skin\n");
  ASSERT_EQ(Struct_Prop::Count(), 3u);
  EXPECT_EQ(Struct_Prop::DatasList[2]->name, "Diamond");
}

TEST_F(TablesTest, ShortRowReadsMissingCellsAsEmptyAndExtraCellsAreIgnored) {
  ParseTableText<Struct_Skills>("0#Lock and Kill\n1#Heal#45#Skill_RestoresHP#extra#cells\n");
  ASSERT_EQ(Struct_Skills::Count(), 2u);
  EXPECT_EQ(Struct_Skills::DatasList[0]->Skill_Name, "Lock and Kill");
  EXPECT_EQ(Struct_Skills::DatasList[0]->Skill_CD, 0.0f);
  EXPECT_EQ(Struct_Skills::DatasList[0]->icon_path, "");
  EXPECT_EQ(Struct_Skills::DatasList[1]->icon_path, "Skill_RestoresHP");
}

TEST_F(TablesTest, Uint64ColumnKeepsValuesPastThirtyTwoBits) {
  // 6000000000 is above the 32-bit maximum of 4294967295; cut to 32 bits it would read back as
  // 1705032704.
  ParseTableText<Struct_dailyconfig>("1#1#1#6000000000#Sign_Gold#Gold#2#\n");
  ASSERT_EQ(Struct_dailyconfig::Count(), 1u);
  EXPECT_EQ(Struct_dailyconfig::DatasList[0]->coinnum, 6000000000ull);
}

TEST_F(TablesTest, GetStructReturnsTheFirstMatchOrNull) {
  ParseTableText<Struct_Target>(
      "1#1#0#1#Kill _ enemies#3#Target_Kill#1#60\n"
      "7#2#0#11#Make _ head shots#1#Target_HeadShot#2#5\n"
      "7#3#0#3#Blow up _ barrels#1#Target_Barrel#1#90\n");
  // Two rows have id 7 and the earlier one wins. Its _id is 1 because _id is the row's position
  // counted from 0, not the id cell.
  const Struct_Target* first = Struct_Target::GetStruct("id", "7");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->_id, 1u);
  EXPECT_EQ(Struct_Target::GetStruct("taskcontent", "Blow up _ barrels")->_id, 2u);
  EXPECT_EQ(Struct_Target::GetStruct("id", "8"), nullptr);
  // The match is on text, not on numeric value, so "07" does not find 7.
  EXPECT_EQ(Struct_Target::GetStruct("id", "07"), nullptr);
}

TEST_F(TablesTest, GetStructOnAnUnknownColumnLogsAndGivesNull) {
  ParseTableText<Struct_Prop>("0#Score\n");
  eng::LogCapture log;
  // Null alone can't tell a wrong column name from a value that no row has, so the log line is
  // checked as well.
  EXPECT_EQ(Struct_Prop::GetStruct("title", "Score"), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Struct_Prop has no column title"));
}

TEST_F(TablesTest, RowOutOfRangeLogsTableAndIndex) {
  ParseTableText<Struct_Level>("1#Day\n");
  eng::LogCapture log;
  EXPECT_EQ(Struct_Level::Row(51), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Struct_Level has no row 51 (1 rows)"));
}

TEST_F(TablesTest, ColumnListsMatchTheFileLayout) {
  EXPECT_EQ(Struct_Level::kColumnCount, 24u);
  EXPECT_EQ(Struct_Weapons::kColumnCount, 42u);
  EXPECT_EQ(Struct_Shop::kColumnCount, 16u);
  // Index 23 is the last of 24 columns and 41 the last of 42, so a column added or dropped before
  // them shows up here.
  EXPECT_STREQ(Struct_Level::kColumns[23], "Hit_rate");
  EXPECT_STREQ(Struct_Weapons::kColumns[41], "Star_level");
  EXPECT_EQ(Struct_Weapons::ColumnIndex("upgrades_limit"), 40);
  EXPECT_STREQ(Struct_PrizeTarget::GetCSVFile(), "prizeTarge.csv");
}

}  // namespace
}  // namespace qb
