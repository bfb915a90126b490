#include "game/core/app/GameRunner.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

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
  EXPECT_EQ(summary["forms"]["main"], nlohmann::json::array());
  EXPECT_TRUE(summary["bootMs"].is_number());
  EXPECT_EQ(summary["tables"]["level.csv"], 51);
  for (auto& [file, rows] : summary["tables"].items()) EXPECT_GT(rows.get<int>(), 0) << file;
  EXPECT_EQ(summary["profile"]["NowLevel"], 1);
  EXPECT_EQ(summary["logErrors"], 0);
}

TEST(GameRunner, ASteadyFrameAfterBootAllocatesNothing) {
  GameRunner runner(Headless(900));
  ASSERT_EQ(runner.Run(), 0);
  auto summary = nlohmann::json::parse(runner.SummaryLine());
  ASSERT_EQ(summary["scene"], "Game_Scenes");
  EXPECT_EQ(summary["allocsPerFrame"], 0);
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
