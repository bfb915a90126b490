#include "game/core/app/GameRunner.h"
#include "game/core/app/LevelResult.h"

#include "tests/support/AimFinger.h"
#include "tests/support/HeadlessRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace qb {
namespace {

// Level 1 started at once (as "next level" does), fought by the aiming
// finger alone: every stop is cleared and the vehicle carries the soldier off.
TEST(LevelLoop, LevelOneIsWonOnItsVehicleByAimedBursts) {
  ProgramOptions o = test::HeadlessRunOptions(60 * 90, 1, "loop-win1");
  GameRunner runner(o);
  test::AimFinger finger(*runner.scriptedInput());
  runner.SetFrameHook([&](int) { finger.Step(); });
  ASSERT_EQ(runner.Run(), 0);
  const nlohmann::json summary = nlohmann::json::parse(runner.SummaryLine());
  std::filesystem::remove_all(o.dataDir);

  const nlohmann::json& result = summary["result"];
  EXPECT_EQ(result["level"], 1);
  EXPECT_EQ(result["outcome"], "won");
  EXPECT_EQ(result["wins"], 1);
  EXPECT_EQ(result["losses"], 0);
  EXPECT_EQ(summary["posted"].value("MoveToTransport", 0), 1) << "the soldier boards the vehicle";
  EXPECT_EQ(summary["posted"].value("GameWin", 0), 1);
  EXPECT_EQ(summary["fight"]["kills"], summary["level"]["enemiesSpawned"]);
  EXPECT_GT(finger.releases(), 0);
}

}  // namespace
}  // namespace qb
