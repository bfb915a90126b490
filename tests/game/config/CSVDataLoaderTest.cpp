#include "game/config/CSVDataLoader.h"

#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/config/TableLoader.h"
#include "game/config/Tables.h"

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

namespace qb {
namespace {

class RoutineHost : public eng::Component {};

// The start-up path: tables from the built-in resources of the content root,
// one request at a time, across frames.
TEST(CSVDataLoader, LoadReadsEveryTableFromTheResourcesOverFrames) {
  eng::Engine engine;
  eng::Content::SetRoot(std::string(QB_SOURCE_DIR) + "/assets");
  ClearAllTables();
  CSVDataLoader loader("US");
  loader.Add<Struct_Level>();
  loader.Add<Struct_Weapons>();
  loader.Add<Struct_Skin>();
  auto* host = eng::GameObject::Create("host")->AddComponent<RoutineHost>();
  bool done = false;
  auto run = [](CSVDataLoader& l, bool& flag) -> eng::Routine {
    co_await l.Load();
    flag = true;
  };
  host->StartCoroutine(run(loader, done));
  EXPECT_FALSE(done);
  EXPECT_EQ(Struct_Level::Count(), 0u) << "nothing is read before the first frame";
  for (int i = 0; i < 10 && !done; ++i) engine.RunFrame();
  EXPECT_TRUE(done);
  EXPECT_EQ(Struct_Level::Count(), 51u);
  EXPECT_GE(Struct_Weapons::Count(), 8u);
  EXPECT_GT(Struct_Skin::Count(), 0u);
  EXPECT_EQ(Struct_Task::Count(), 0u) << "only registered tables load";
  ClearAllTables();
}

TEST(CSVDataLoader, AMissingTableIsLoggedAndTheRestStillLoad) {
  eng::Engine engine;
  eng::Content::SetRoot(std::string(QB_SOURCE_DIR) + "/assets");
  ClearAllTables();
  CSVDataLoader loader("XX");
  loader.Add<Struct_Level>();
  CSVDataLoader real("US");
  real.Add<Struct_Skin>();
  auto* host = eng::GameObject::Create("host")->AddComponent<RoutineHost>();
  eng::LogCapture log;
  host->StartCoroutine(loader.Load());
  host->StartCoroutine(real.Load());
  engine.RunFrames(5);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Load CSV CSV_XX/level.csv failure"));
  EXPECT_EQ(Struct_Level::Count(), 0u);
  EXPECT_GT(Struct_Skin::Count(), 0u);
  ClearAllTables();
}

}  // namespace
}  // namespace qb
