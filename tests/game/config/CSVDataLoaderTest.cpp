#include "game/config/CSVDataLoader.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/config/TableLoader.h"

namespace qb {
namespace {

TEST(CSVDataLoader, KeysFollowTheTableFolderInRegistrationOrder) {
  CSVDataLoader loader("US2");
  EXPECT_TRUE(loader.Add<Struct_Level>());
  EXPECT_TRUE(loader.Add<Struct_Enemy>());
  ASSERT_EQ(loader.LoadFuncs().size(), 2u);
  EXPECT_EQ(loader.LoadFuncs()[0].key, "CSV_US2/level.csv");
  EXPECT_EQ(loader.LoadFuncs()[1].key, "CSV_US2/enemy.csv");
  EXPECT_EQ(loader.BundlePath(), "CSV_US2/csv");
  EXPECT_EQ(CSVDataLoader::BundleAssetName("CSV_US/level.csv"), "level");
  EXPECT_EQ(CSVDataLoader::ResourcePath("CSV_US/level.csv"), "CSV_US/level");
}

TEST(CSVDataLoader, RegisteringAKeyTwiceIsLoggedAndIgnored) {
  CSVDataLoader loader("CN2");
  loader.Add<Struct_Skin>();
  eng::LogCapture log;
  EXPECT_FALSE(loader.Add<Struct_Skin>());
  EXPECT_EQ(loader.LoadFuncs().size(), 1u);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "CSV table registered twice: CSV_CN2/skin.csv"));
}

TEST(CSVDataLoader, RealLoadFeedsEveryRowOrLogsAMissingText) {
  ClearAllTables();
  eng::LogCapture log;
  CSVDataLoader::RealLoad(std::string("0#Score\r\n1#Gold\r\n"), "CSV_US/prop.csv", &Struct_Prop::CreateFromCSVRow);
  EXPECT_EQ(Struct_Prop::Count(), 2u);
  CSVDataLoader::RealLoad(std::nullopt, "CSV_US/skin.csv", &Struct_Skin::CreateFromCSVRow);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Load CSV CSV_US/skin.csv failure"));
  EXPECT_EQ(Struct_Skin::Count(), 0u);
  ClearAllTables();
}

}  // namespace
}  // namespace qb
