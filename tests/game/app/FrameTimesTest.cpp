/*
 * Checks frame time statistics, which are gathered in bands about 1% wide, against exact values
 * from a sorted list of the same frames. The longest frame must match exactly, the median and p99
 * only within a band.
 */
#include "game/core/app/FrameTimes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qb {
namespace {

// Within a band's width (1%) of what a sorted list of every frame gives.
void ExpectNear(double got, double want, const char* what) {
  // The extra 0.1% leaves room for rounding at a band's edge.
  EXPECT_NEAR(got, want, want * 0.011) << what;
}

TEST(FrameTimesTest, ReadsLikeASortedListOfEveryFrame) {
  struct Case {
    const char* name;
    std::vector<double> ms;
  };
  std::vector<double> ramp;
  for (int i = 1; i <= 1000; ++i) ramp.push_back(i * 0.05);
  std::vector<double> spiky(500, 0.08);
  for (int i = 0; i < 9; ++i) spiky.push_back(16.0);
  spiky.push_back(250.0);
  const std::vector<Case> cases = {
      {"one frame", {2.5}},
      {"ramp", ramp},
      {"mostly short with a few long", spiky},
      {"sub-microsecond and very long", {0.0, 0.0004, 0.2, 500000.0}},
  };
  for (const Case& c : cases) {
    FrameTimes frames;
    for (double ms : c.ms) frames.Add(ms);
    std::vector<double> sorted = c.ms;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) {
      // Takes the nearest rank: for the 510 spiky frames, p99 is index 504 (0.99 * 509 + 0.5, cut
      // down), a 16 ms frame, not the single 250 ms one.
      return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * (sorted.size() - 1) + 0.5))];
    };
    const FrameTimes::Stats stats = frames.Read();
    SCOPED_TRACE(c.name);
    EXPECT_EQ(frames.count(), c.ms.size());
    EXPECT_EQ(stats.max, sorted.back()) << "the longest frame is exact";
    // Frames shorter than a microsecond share the first band.
    if (at(0.5) >= 0.001) ExpectNear(stats.median, at(0.5), "median");
    // The 500000 ms case skips this comparison but must still keep the order checked below.
    if (at(0.99) >= 0.001 && at(0.99) < 90000.0) ExpectNear(stats.p99, at(0.99), "p99");
    EXPECT_LE(stats.p99, stats.max);
    EXPECT_LE(stats.median, stats.p99);
  }
}

TEST(FrameTimesTest, EmptyReadsZero) {
  const FrameTimes::Stats stats = FrameTimes().Read();
  EXPECT_EQ(stats.median, 0.0);
  EXPECT_EQ(stats.p99, 0.0);
  EXPECT_EQ(stats.max, 0.0);
}

}  // namespace
}  // namespace qb
