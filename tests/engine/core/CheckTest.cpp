/*
 * Checks how broken contracts are reported: a recoverable check logs and returns a fallback value,
 * while a fatal one ends the process with its reason.
 */
#include "engine/core/Check.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

int HalfOfEven(int n) {
  QB_CHECK_OR_RETURN(n % 2 == 0, "odd " + std::to_string(n), -1);
  return n / 2;
}

TEST(Check, AStepOverCheckLogsWhereItFailedAndReturns) {
  LogCapture log;
  EXPECT_EQ(HalfOfEven(8), 4);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(HalfOfEven(7), -1);
  ASSERT_EQ(log.Lines().size(), 1u);
  // The expected text pins the source position of the check in HalfOfEven, so moving that
  // statement up or down means updating this string.
  const std::string& line = log.Lines()[0].text;
  EXPECT_NE(line.find("CheckTest.cpp:15: check failed: n % 2 == 0: odd 7"), std::string::npos) << line;
}

// The contracts that must stop the program, in the build the tests run in
// (Release): a broken one dies with its reason.
TEST(CheckDeathTest, BrokenContractsStopTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(QB_CHECK(1 + 1 == 3, "arithmetic"), "check failed: 1 \\+ 1 == 3: arithmetic");
  // Needs that no Engine exists in this process; the one built below lives only in the child
  // process that dies.
  EXPECT_DEATH(World::Current(), "no engine world installed");
  EXPECT_DEATH(Engine::Current(), "no engine running");
  EXPECT_DEATH(
      {
        Engine engine;
        Time::set_timeScale(-0.5f);
      },
      "time scale -0.5.* is negative");
}

TEST(Check, AZeroTimeScaleIsAllowed) {
  Engine engine;
  Time::set_timeScale(0.0f);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

}  // namespace
}  // namespace eng
