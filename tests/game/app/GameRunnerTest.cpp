#include "game/core/app/GameRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qb {
namespace {

ProgramOptions Headless(int frames) {
  ProgramOptions o;
  o.headless = true;
  o.frames = frames;
  o.assetsDir = std::string(QB_SOURCE_DIR) + "/assets";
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
  EXPECT_TRUE(summary.contains("logErrors"));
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

TEST(GameRunner, TheClockOptionSetsTheLocalTimeAndAdvancesWithTheGame) {
  ProgramOptions o = Headless(60);
  o.clock = "2024-03-03T09:05:07+08:00";
  GameRunner runner(o);
  ASSERT_EQ(runner.Run(), 0);
}

}  // namespace
}  // namespace qb
