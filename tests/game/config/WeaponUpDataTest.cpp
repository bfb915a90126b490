/*
 * Checks how WeaponUpData groups the upgradeconfig rows by class, type and level, all counted from
 * 1 in lookups. Each test parses rows first and calls ResolveTable second, because the grouping is
 * built from whatever the static table holds at that moment. Lookups return pointers to the
 * table's own rows, so they are of use only until the tables are cleared.
 */
#include "game/config/WeaponUpData.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/config/TableLoader.h"

namespace qb {
namespace {

// Classes 1 and 2, types 1 to 3, `levels` levels each, ids counting from 1.
std::string UpgradeTable(int levels) {
  std::string text;
  int id = 1;
  for (int model = 1; model <= 2; ++model) {
    for (int type = 1; type <= 3; ++type) {
      for (int level = 1; level <= levels; ++level) {
        // The fifth cell, key, is the level minus one, which lets a test recognise a level by its
        // value.
        text += std::to_string(id++) + "#" + std::to_string(model) + "#" + std::to_string(type) + "#" +
                std::to_string(level) + "#" + std::to_string(level - 1) + "#" + std::to_string(level * 100) + "#0\n";
      }
    }
  }
  return text;
}

class WeaponUpDataTest : public testing::Test {
 protected:
  void SetUp() override { ClearAllTables(); }
  void TearDown() override { ClearAllTables(); }
  WeaponUpData data;
};

TEST_F(WeaponUpDataTest, GroupsByClassTypeAndLevel) {
  ParseTableText<Struct_upgradeconfig>(UpgradeTable(10));
  data.ResolveTable();
  ASSERT_EQ(data.weaponList.size(), 2u);
  EXPECT_EQ(data.GetMaxLevel(2, 3), 10);
  EXPECT_EQ(data.GetData(2, 3, 10), Struct_upgradeconfig::DatasList.back().get());
  const Struct_upgradeconfig* row = data.GetData(1, 2, 4);
  ASSERT_NE(row, nullptr);
  // Ten rows of type 1 come first, then levels 1 to 4 of type 2: 10 + 4 = 14. The key is 4 - 1 =
  // 3.
  EXPECT_EQ(row->id, 14u);
  EXPECT_EQ(row->key, 3.0f);
}

TEST_F(WeaponUpDataTest, MaxLevelFollowsEachTypesLastRow) {
  // The types have 2, 1 and 3 levels, so one shared maximum could not pass.
  ParseTableText<Struct_upgradeconfig>(
      "1#1#1#1#0#0#0\n2#1#1#2#1#100#0\n3#1#2#1#0#0#0\n4#1#3#1#0#0#0\n5#1#3#2#0.1#100#0\n6#1#3#3#0.2#200#1\n");
  data.ResolveTable();
  EXPECT_EQ(data.GetMaxLevel(1, 1), 2);
  EXPECT_EQ(data.GetMaxLevel(1, 2), 1);
  EXPECT_EQ(data.GetMaxLevel(1, 3), 3);
  EXPECT_EQ(data.GetData(1, 3, 3)->ad, 1u);
}

TEST_F(WeaponUpDataTest, ClassChangeStartsNewListsEvenWithTheSameType) {
  // Type and level are 1 in both rows, so only the class can separate them. If the second row
  // joined the first list, class 1 would report a maximum of 2.
  ParseTableText<Struct_upgradeconfig>("1#1#1#1#0#0#0\n2#2#1#1#5#0#0\n");
  data.ResolveTable();
  ASSERT_EQ(data.weaponList.size(), 2u);
  EXPECT_EQ(data.GetData(2, 1, 1)->key, 5.0f);
  EXPECT_EQ(data.GetMaxLevel(1, 1), 1);
}

TEST_F(WeaponUpDataTest, LookupsOutsideTheGroupingLogAndGiveNull) {
  ParseTableText<Struct_upgradeconfig>(UpgradeTable(3));
  data.ResolveTable();
  eng::LogCapture log;
  // With two classes of three levels, these go one past the last level, one past the last class
  // and one below the first class.
  EXPECT_EQ(data.GetData(1, 1, 4), nullptr);
  EXPECT_EQ(data.GetData(3, 1, 1), nullptr);
  EXPECT_EQ(data.GetData(0, 1, 1), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "upgradeconfig.csv has no upgrade for class 1, type 1, level 4"));
  // An unknown class or type has a maximum level of 0, one below the first real level.
  EXPECT_EQ(data.GetMaxLevel(3, 1), 0);
  EXPECT_EQ(data.GetMaxLevel(1, 4), 0);
}

TEST_F(WeaponUpDataTest, ResolvingAgainReplacesTheGrouping) {
  ParseTableText<Struct_upgradeconfig>(UpgradeTable(3));
  data.ResolveTable();
  data.ResolveTable();
  // A second call that appended would leave 4 classes here, or 6 levels below.
  EXPECT_EQ(data.weaponList.size(), 2u);
  EXPECT_EQ(data.GetMaxLevel(1, 1), 3);
}

TEST(WeaponData, OneValueOrThree) {
  WeaponData all(5);
  EXPECT_EQ(all.Dmg, 5);
  EXPECT_EQ(all.Recoil, 5);
  EXPECT_EQ(all.Speed, 5);
  WeaponData three(1, 2, 3);
  EXPECT_EQ(three.Recoil, 2);
  EXPECT_EQ(three.Speed, 3);
}

}  // namespace
}  // namespace qb
