#include "game/core/app/GameRunner.h"
#include "game/core/app/ProgramOptions.h"

#include "engine/core/Log.h"

#include "tests/support/AimFinger.h"
#include "tests/support/HeadlessRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qb {
namespace {

// What one headless run of level 1 leaves: its summary without the fields
// that time the machine, and the save file it wrote. The log counts are the
// process's; the run's own share is what they gained.
struct RunTrace {
  nlohmann::json summary;
  nlohmann::json timing;
  std::string save;
};

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Level 1 fought by the aiming finger for `frames` frames from a fresh data
// folder, with the given seed.
RunTrace FightLevelOne(const std::string& name, std::uint64_t seed, int frames) {
  ProgramOptions o = test::HeadlessRunOptions(frames, 1, name);
  o.seed = seed;
  const int errorsBefore = eng::Log::ErrorCount(), warningsBefore = eng::Log::WarningCount();
  GameRunner runner(o);
  test::AimFinger finger(*runner.scriptedInput());
  runner.SetFrameHook([&](int) { finger.Step(); });
  EXPECT_EQ(runner.Run(), 0);
  RunTrace trace;
  trace.summary = nlohmann::json::parse(runner.SummaryLine());
  trace.summary["logErrors"] = trace.summary["logErrors"].get<int>() - errorsBefore;
  trace.summary["logWarnings"] = trace.summary["logWarnings"].get<int>() - warningsBefore;

  for (const char* field : {"wallSeconds", "frameMs", "bootMs", "peakRssMb"}) {
    trace.timing[field] = trace.summary[field];
    trace.summary.erase(field);
  }
  trace.save = ReadFile(std::filesystem::path(o.dataDir) / "GameData.dat");
  std::filesystem::remove_all(o.dataDir);
  return trace;
}

// The same seed, options and starting profile play the same game: enemies,
// shots, hits, pay, screens and the save on disk come out the same, with
// only the machine's timings differing.
TEST(RepeatableRun, TheSameSeedAndProfileGiveTheSameRunApartFromTimings) {
  const RunTrace first = FightLevelOne("repeat-a", 7, 60 * 45);
  const RunTrace second = FightLevelOne("repeat-b", 7, 60 * 45);
  // The runs did something worth comparing.
  ASSERT_GT(first.summary["fight"]["shots"].get<int>(), 0);
  ASSERT_GT(first.summary["enemies"]["shotsFired"].get<int>(), 0);
  EXPECT_EQ(first.summary, second.summary) << first.summary.dump() << "\n" << second.summary.dump();
  EXPECT_FALSE(first.save.empty());
  EXPECT_EQ(first.save, second.save);
  for (const RunTrace* run : {&first, &second}) {
    EXPECT_GT(run->timing["peakRssMb"].get<double>(), 1.0) << "the process's peak memory in megabytes";
    EXPECT_LT(run->timing["peakRssMb"].get<double>(), 64.0 * 1024.0);
  }
}

// Without --clock a headless run's calendar starts on 3 March 2024 at 09:00
// UTC, whatever the machine's date: the first start notes that as its
// install time and the save's last note a few seconds after it.
TEST(RepeatableRun, AHeadlessRunWithoutAClockStartsOnTheFixedDate) {
  ProgramOptions o = test::HeadlessRunOptions(600, 0, "repeat-date");
  GameRunner runner(o);
  ASSERT_EQ(runner.Run(), 0);
  std::ifstream in(std::filesystem::path(o.dataDir) / "GameData.dat");
  nlohmann::json save = nlohmann::json::parse(in, nullptr, false);
  std::filesystem::remove_all(o.dataDir);
  ASSERT_TRUE(save.is_object());
  const std::string installed = save.value("install_time", "");
  EXPECT_TRUE(installed.starts_with("2024-03-03T09:00:0")) << installed;
  const std::int64_t start = std::int64_t{1709456400} * 1000;
  const std::int64_t noted = std::stoll(save.value("offline_time", "0"));
  EXPECT_GE(noted, start);
  EXPECT_LE(noted, start + 11 * 1000);
}

}  // namespace
}  // namespace qb
