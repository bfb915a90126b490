#include "game/core/app/GameRunner.h"

#include "engine/core/Log.h"
#include "engine/core/Summary.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

namespace qb {
namespace {

ProgramOptions Headless(int frames) {
  static const std::string kData = ::testing::TempDir() + "/qb-runner-" + std::to_string(::getpid());
  ProgramOptions o;
  o.headless = true;
  o.frames = frames;
  o.assetsDir = std::string(QB_SOURCE_DIR) + "/assets";
  o.dataDir = kData;
  return o;
}

TEST(GameRunner, HeadlessRunReportsFramesAndSimulatedSeconds) {
  // The log's counts are the process's; the summary should show this run's.
  eng::Log::ResetCounts();
  GameRunner runner(Headless(600));
  ASSERT_EQ(runner.Run(), 0);
  auto summary = nlohmann::json::parse(runner.SummaryLine());
  EXPECT_EQ(summary["frames"], 600);
  EXPECT_DOUBLE_EQ(summary["simSeconds"].get<double>(), 10.0);
  for (const char* key : {"median", "p99", "max"}) EXPECT_TRUE(summary["frameMs"][key].is_number()) << key;
  EXPECT_TRUE(summary["wallSeconds"].is_number());
  // The shipped game boots to the level scene behind the loading screen.
  EXPECT_EQ(summary["scene"], "Game_Scenes");
  EXPECT_EQ(summary["posted"].value("NOTIFI_LOADING_FINISH", 0), 1);
  // Boot ends on the home screen with a fresh profile's first sign-in over it.
  EXPECT_EQ(summary["forms"]["main"], nlohmann::json::array({"HomeView", "SignView"}));
  EXPECT_TRUE(summary["bootMs"].is_number());
  EXPECT_EQ(summary["tables"]["level.csv"], 51);
  for (auto& [file, rows] : summary["tables"].items()) EXPECT_GT(rows.get<int>(), 0) << file;
  EXPECT_EQ(summary["profile"]["NowLevel"], 1);
  // The sign-in's two opening events, dropped for want of an endpoint, are
  // the run's only errors.
  EXPECT_EQ(summary["logErrors"], 2);
}

TEST(GameRunner, ItsSummaryFieldsEndWithIt) {
  {
    GameRunner runner(Headless(5));
    ASSERT_EQ(runner.Run(), 0);
  }
  // A summary made later in the same process reads no runner that is gone.
  nlohmann::json later = eng::Summary::Build();
  for (const char* key : {"frames", "simSeconds", "wallSeconds", "frameMs", "allocsPerFrame", "scene", "bootMs"})
    EXPECT_FALSE(later.contains(key)) << key;
}

TEST(GameRunner, ASteadyFrameAfterBootAllocatesNothing) {
  GameRunner runner(Headless(900));
  ASSERT_EQ(runner.Run(), 0);
  auto summary = nlohmann::json::parse(runner.SummaryLine());
  ASSERT_EQ(summary["scene"], "Game_Scenes");
  EXPECT_EQ(summary["allocsPerFrame"], 0);
}

// A data folder of its own, with the profile a first run wrote.
class DataFolderRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = ::testing::TempDir() + "/qb-runner-" + std::to_string(::getpid()) + "-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    Run(10);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  nlohmann::json Run(int frames) {
    ProgramOptions o = Headless(frames);
    o.dataDir = dir;
    // The log's counts are the process's; the summary should show this run's.
    eng::Log::ResetCounts();
    GameRunner runner(o);
    EXPECT_EQ(runner.Run(), 0);
    return nlohmann::json::parse(runner.SummaryLine());
  }
  nlohmann::json Read(const std::string& file) {
    std::ifstream in(std::filesystem::path(dir) / file);
    return nlohmann::json::parse(in, nullptr, false);
  }
  void EditProfile(const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json save = Read("GameData.dat");
    edit(save["GameData.dat"]);
    std::ofstream(std::filesystem::path(dir) / "GameData.dat") << save.dump();
  }

  std::string dir;
};

TEST_F(DataFolderRun, ADeletedSaveStartsFromItsBackupWhichOutlivesTheRun) {
  EditProfile([](nlohmann::json& p) {
    p["NowLevel"] = 9;
    p["PropCountMap"] = {{"1", {{"0", "1234"}}}, {"2", {{"0", "56"}}}};
    p["WeaponDatas"] = {{"3", {{"Dmg", 2}, {"Recoil", 2}, {"Speed", 2}}}};
  });
  // A start and its saves make the edited profile the backup.
  Run(10);
  ASSERT_TRUE(std::filesystem::exists(dir + "/GameData.dat.bak"));
  std::filesystem::remove(dir + "/GameData.dat");

  eng::LogCapture log;
  nlohmann::json summary = Run(600);
  EXPECT_EQ(summary["profile"]["NowLevel"], 9);
  EXPECT_EQ(summary["profile"]["gold"], "1234");
  EXPECT_EQ(summary["profile"]["diamond"], "56");
  // Weapon 0 is handed out by the home screen to every profile without it.
  EXPECT_EQ(summary["profile"]["weapons"], nlohmann::json::array({0, 3}));
  int saveWarnings = 0;
  for (const eng::LogLine& line : log.Lines())
    if (line.level == eng::LogLevel::Warning && line.text.find("GameData.dat") != std::string::npos) ++saveWarnings;
  EXPECT_EQ(saveWarnings, 1);
  EXPECT_EQ(Read("GameData.dat.bak")["GameData.dat"]["NowLevel"], 9);
}

TEST_F(DataFolderRun, AHandEditedSaveReadsTheSafeValuesWithAWarningForEach) {
  EditProfile([](nlohmann::json& p) {
    p["NowLevel"] = 99999;
    p["PropCountMap"] = {{"1", {{"0", "-5"}}}, {"2", {{"0", "abc"}}}};
    p["NowSkinId"] = 77;
  });
  nlohmann::json summary = Run(60);
  EXPECT_EQ(summary["profile"]["NowLevel"], 1);
  EXPECT_EQ(summary["profile"]["gold"], "0");
  EXPECT_EQ(summary["profile"]["diamond"], "0");
  EXPECT_EQ(summary["profile"]["NowSkinId"], 0);
  EXPECT_EQ(summary["logWarnings"], 4);
  EXPECT_EQ(summary["logErrors"], 0);
}

TEST(GameRunner, AMissingSceneOrBadClockFailsWithoutRunning) {
  ProgramOptions o = Headless(10);
  o.scene = "NoSuchScene";
  GameRunner missing(o);
  EXPECT_NE(missing.Run(), 0);
  ProgramOptions c = Headless(10);
  c.clock = "yesterday";
  GameRunner badClock(c);
  EXPECT_NE(badClock.Run(), 0);
}

TEST(GameRunner, TheClockOptionSetsTheLocalTimeTheProfileNotes) {
  ProgramOptions o = Headless(600);
  o.clock = "2024-03-03T09:05:07+08:00";
  o.dataDir = ::testing::TempDir() + "/qb-runner-clock-" + std::to_string(::getpid());
  std::filesystem::remove_all(o.dataDir);
  GameRunner runner(o);
  ASSERT_EQ(runner.Run(), 0);
  // The first start notes its install time and the time of its last note in
  // the save; both come from the set clock, not the machine's.
  std::ifstream in(std::filesystem::path(o.dataDir) / "GameData.dat");
  nlohmann::json save = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(save.is_object());
  const std::string installed = save.value("install_time", "");
  EXPECT_TRUE(installed.starts_with("2024-03-03T09:05:0")) << installed;
  const int64_t start = int64_t{1709427907} * 1000;
  const int64_t noted = std::stoll(save.value("offline_time", "0"));
  EXPECT_GE(noted, start);
  EXPECT_LE(noted, start + 11 * 1000);
  std::filesystem::remove_all(o.dataDir);
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

TEST(Settings, PersistInTheDataFolderAndFillWhatTheCommandLineLeavesOpen) {
  std::string dir = ::testing::TempDir() + "/qb-settings-" + std::to_string(::getpid());
  {
    Settings s;
    s.Open(dir);
    EXPECT_EQ(s.language(), "US");
    s.set_language("CN2");
    s.set_windowSize(1600, 900);
    s.set_musicVolume(3.0f);
    ASSERT_TRUE(s.Save());
  }
  ProgramOptions o = Headless(1);
  o.dataDir = dir;
  GameRunner runner(o);
  ASSERT_EQ(runner.Run(), 0);
  EXPECT_EQ(runner.options().lang, "CN2");
  EXPECT_EQ(runner.options().windowWidth, 1600);
  Settings again;
  again.Open(dir);
  EXPECT_FLOAT_EQ(again.musicVolume(), 1.0f) << "volumes are clamped to 0..1";

  ProgramOptions given = Headless(1);
  given.dataDir = dir;
  given.lang = "US2";
  GameRunner override(given);
  ASSERT_EQ(override.Run(), 0);
  EXPECT_EQ(override.options().lang, "US2");
}

}  // namespace
}  // namespace qb
