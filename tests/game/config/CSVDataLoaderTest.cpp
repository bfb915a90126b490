/*
 * Follows the game's tables from registration to loaded rows. A loader is made for one table
 * folder, table types are added to it, and its load routine then reads them over engine frames
 * through a component that can run coroutines. The tables are shared by the whole process, so
 * tests clear them around each load. BootTablesTest loads the full set from a private copy of the
 * shipped files, which lets it damage tables and check the messages that start-up logs about them.
 */
#include "game/config/CSVDataLoader.h"

#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/config/TableLoader.h"
#include "game/config/Tables.h"

#include "engine/core/Log.h"
#include "game/config/TableCheck.h"
#include "game/config/TableLoader.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <tuple>

namespace qb {
namespace {

// The name "US2" becomes the folder "CSV_US2", and a key is that folder plus the table's file
// name. For "CSV_US/level.csv" the bundle name loses folder and extension, while the resource path
// loses only the extension.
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

// The first registration stands, so a table is not read twice.
TEST(CSVDataLoader, RegisteringAKeyTwiceIsLoggedAndIgnored) {
  CSVDataLoader loader("CN2");
  loader.Add<Struct_Skin>();
  eng::LogCapture log;
  EXPECT_FALSE(loader.Add<Struct_Skin>());
  EXPECT_EQ(loader.LoadFuncs().size(), 1u);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "CSV table registered twice: CSV_CN2/skin.csv"));
}

// The text is optional: nullopt stands for a table that was not found, which is an Info line and
// leaves the table empty. The two rows with CRLF ends give two records; the final line end adds
// none.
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

// Coroutines are started on a component, so the tests need one that does nothing else.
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
  // Loader and flag are passed as references and not captured, because a coroutine reaches
  // captures through the lambda object, which would then have to outlive it. The locals referred
  // to here outlast the frames run below.
  auto run = [](CSVDataLoader& l, bool& flag) -> eng::Routine {
    co_await l.Load();
    flag = true;
  };
  host->StartCoroutine(run(loader, done));
  EXPECT_FALSE(done);
  EXPECT_EQ(Struct_Level::Count(), 0u) << "nothing is read before the first frame";
  // The limit turns a load that never finishes into a failed check instead of a hang.
  for (int i = 0; i < 10 && !done; ++i) engine.RunFrame();
  EXPECT_TRUE(done);
  EXPECT_EQ(Struct_Level::Count(), 51u);
  EXPECT_GE(Struct_Weapons::Count(), 8u);
  EXPECT_GT(Struct_Skin::Count(), 0u);
  EXPECT_EQ(Struct_Task::Count(), 0u) << "only registered tables load";
  ClearAllTables();
}

// No folder exists for "XX", so its load finds no text. The second loader runs on the same
// component at the same time and must not be stopped by that.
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

namespace qb {
namespace {

// A copy of the shipped tables in a content root of its own, loaded the way
// the game starts: every table through the loader, over frames.
class BootTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in the string itself, so the buffer must be writable
    // and afterwards holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "qb-tables-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    std::filesystem::copy(std::filesystem::path(QB_SOURCE_DIR) / "assets/CSV_US", root_ / "CSV_US");
    eng::Content::SetRoot(root_.string());
    ClearAllTables();
  }
  // The content root is global, so it is pointed back at the shipped assets before the copy it
  // named is deleted.
  void TearDown() override {
    ClearAllTables();
    eng::Content::SetRoot(std::string(QB_SOURCE_DIR) + "/assets");
    std::filesystem::remove_all(root_);
  }

  void Write(const char* file, const std::string& text) {
    // Binary mode keeps the line ends as given, and truncation makes the text the whole table.
    std::ofstream out(root_ / "CSV_US" / file, std::ios::binary | std::ios::trunc);
    out << text;
  }

  // Has its own engine and loader, so calling it twice stands for starting the game twice.
  void LoadEveryTable() {
    eng::Engine engine;
    eng::Content::SetRoot(root_.string());
    CSVDataLoader loader("US");
    // The null tuple pointer only carries the list of types; no tuple is built. The lambda deduces
    // them as T and the fold adds the 21 tables from left to right.
    [&]<class... T>(std::tuple<T...>*) { (loader.Add<T>(), ...); }(
        static_cast<std::tuple<Struct_Enemy, Struct_Enemylevel, Struct_EnemyTeam, Struct_EnemyWeapons,
                               Struct_GunGroup, Struct_Level, Struct_Map, Struct_Prop, Struct_Shop, Struct_Skills,
                               Struct_Skin, Struct_Task, Struct_Weapons, Struct_PrizeTarget, Struct_BaseConfig,
                               Struct_Location, Struct_dailyconfig, Struct_roulette, Struct_BalloonGift,
                               Struct_Target, Struct_upgradeconfig>*>(nullptr));
    auto* host = eng::GameObject::Create("host")->AddComponent<RoutineHost>();
    bool done = false;
    auto run = [](CSVDataLoader& l, bool& flag) -> eng::Routine {
      co_await l.Load();
      flag = true;
    };
    host->StartCoroutine(run(loader, done));
    for (int i = 0; i < 200 && !done; ++i) engine.RunFrame();
    ASSERT_TRUE(done);
  }

  std::vector<std::string> Lines(const eng::LogCapture& log, eng::LogLevel level) {
    std::vector<std::string> out;
    for (const eng::LogLine& line : log.Lines())
      if (line.level == level) out.push_back(line.text);
    return out;
  }

  std::filesystem::path root_;
};

// The level count is still 51 after the second load, so a new start does not add the rows again.
TEST_F(BootTablesTest, TheShippedTablesLoadWithoutAWordAsOftenAsTheGameStarts) {
  eng::LogCapture log;
  LoadEveryTable();
  LoadEveryTable();
  EXPECT_EQ(Struct_Level::Count(), 51u);
  EXPECT_TRUE(Lines(log, eng::LogLevel::Warning).empty());
  EXPECT_TRUE(Lines(log, eng::LogLevel::Error).empty());
}

TEST_F(BootTablesTest, AnEmptyLevelTableIsAnErrorNamingTheFile) {
  Write("level.csv", "");
  eng::LogCapture log;
  LoadEveryTable();
  // Comparing the full list means that no second error may appear. The warning below is separate
  // and gives the number of levels needed and found.
  EXPECT_EQ(Lines(log, eng::LogLevel::Error),
            std::vector<std::string>{"Table CSV_US/level.csv has no usable row; the game has no levels"});
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                           "Table CSV_US/level.csv: 51 levels needed, found 0 (1 problem in the table; "
                           "--check-content lists them)"));
}

TEST_F(BootTablesTest, EachBadTableGetsOneWarningWithItsFirstProblemAndCount) {
  // Garbage: a short row, a number that is not one, and a stray cell.
  Write("enemy.csv", "0#Grunt#1#0#0#\nabc\n2#Heavy#x#0#0#\n3#Sniper#1#0#0#past#\n");
  Write("skin.csv", "0#Recruit#0#60#1#0,180,0#0,-1,0#Player_Recruit#\n1#Ranger#0\n");
  eng::LogCapture log;
  LoadEveryTable();
  // The loader still reads what it can, as the game always did.
  EXPECT_EQ(Struct_Enemy::Count(), 4u);
  EXPECT_EQ(Struct_Level::Count(), 51u);
  std::vector<std::string> enemy, skin;
  for (const std::string& line : Lines(log, eng::LogLevel::Warning)) {
    if (line.starts_with("Table CSV_US/enemy.csv")) enemy.push_back(line);
    if (line.starts_with("Table CSV_US/skin.csv")) skin.push_back(line);
  }
  ASSERT_EQ(enemy.size(), 1u);
  EXPECT_TRUE(enemy[0].starts_with("Table CSV_US/enemy.csv row 2, res_name: row has 1 cells, the table has 5 columns"))
      << enemy[0];
  // The count is the content check's own.
  const std::size_t counted = CheckTables(root_ / "CSV_US").ProblemsIn("enemy.csv");
  EXPECT_GE(counted, 4u);
  // The opening bracket pins the start of the number, so that a 4 cannot match the end of a 14.
  EXPECT_NE(enemy[0].find("(" + std::to_string(counted) + " problems in the table"), std::string::npos) << enemy[0];
  ASSERT_EQ(skin.size(), 1u);
  // "1#Ranger#0" fills three columns, so the fourth, blood, is the first one named.
  EXPECT_TRUE(skin[0].starts_with("Table CSV_US/skin.csv row 2, blood: row has 3 cells")) << skin[0];
}

}  // namespace
}  // namespace qb
