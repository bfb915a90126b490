/*
 * Checks the calendar clock and the seeded random numbers. The clock is set from a parsed ISO time
 * and moves on as the engine runs frames.
 */
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(LocalClock, ParsesIsoTimesWithOffsetsAndAdvancesWithUnscaledTime) {
  Engine engine;
  auto parsed = ParseIso8601("2024-03-03T09:05:07+08:00");
  ASSERT_TRUE(parsed);
  // The offset is in minutes: 8 * 60 = 480.
  EXPECT_EQ(parsed->second, 480);
  engine.time().set_localClock(std::make_unique<SetLocalClock>(parsed->first, parsed->second, engine.time()));
  LocalDateTime t = Time::Now();
  EXPECT_EQ(t.ToIso8601(), "2024-03-03T09:05:07+08:00");
  EXPECT_EQ(t.dayOfWeek, 0) << "3 March 2024 was a Sunday";
  // Counted from 1 in a leap year: 31 + 29 + 3 = 63.
  EXPECT_EQ(t.dayOfYear, 63);
  Time::set_timeScale(0.1f);  // the calendar ignores slow motion
  // 3600 frames make one minute of unscaled time; scaled by 0.1 they would move the clock only 6
  // seconds.
  engine.RunFrames(60 * 60);
  EXPECT_EQ(Time::Now().ToIso8601(), "2024-03-03T09:06:07+08:00");
}

TEST(LocalClock, RejectsMalformedTimes) {
  for (const char* bad : {"", "2024-13-01T00:00:00Z", "2024-03-03", "tomorrow", "2024-03-03T25:00:00Z"})
    EXPECT_FALSE(ParseIso8601(bad)) << bad;
  EXPECT_TRUE(ParseIso8601("2024-03-03T09:05:07Z"));
  EXPECT_EQ(MakeLocalDateTime(ParseIso8601("2023-12-31T23:59:59-05:00")->first, -300).ToIso8601(),
            "2023-12-31T23:59:59-05:00");
}

TEST(Random, IntegerRangesExcludeTheUpperBound) {
  Random::InitState(7);
  bool sawZero = false, sawNine = false;
  // With 5000 draws from ten values, missing either end is next to impossible.
  for (int i = 0; i < 5000; ++i) {
    int v = Random::Range(0, 10);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 10);
    sawZero |= v == 0;
    sawNine |= v == 9;
  }
  EXPECT_TRUE(sawZero && sawNine);
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(42);
  int a = Random::Range(0, 1000);
  Random::InitState(42);
  EXPECT_EQ(Random::Range(0, 1000), a) << "a seed repeats the sequence";
}

}  // namespace
}  // namespace eng
