/*
 * Checks the easing functions by numbers alone, with no engine or tween running. A table pins
 * Evaluate at chosen times, then two loops walk the Ease enumerators by their integer values to
 * check the ends of the curves and that names survive EaseName followed by ParseEase. Both loops
 * stop at Flash, so an ease placed after it in the enum would be left out.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
  // Rows with three values keep the default. For Flash this is the number of runs: with 3, t = 0.5
  // is 1.5 runs, halfway back, so 0.5.
  float overshoot = kDefaultOvershoot;
};

TEST(Ease, ValuesAtFixedPoints) {
  const EaseCase cases[] = {
      {Ease::Linear, 0.5f, 0.5f},
      {Ease::Unset, 0.5f, 0.75f},  // no ease named: OutQuad
      {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.25f, 0.5f * (1.0f - std::sqrt(0.5f))},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.75f, 0.96875f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::InOutCirc, 0.25f, 0.5f * (1.0f - std::sqrt(0.75f))},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::OutElastic, 0.5f, 1.015625f, 1.0f},
      {Ease::InElastic, 0.5f, -0.015625f, 1.0f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
      // Flash: the value runs to the end and back once per flash.
      {Ease::Flash, 0.25f, 0.25f * kDefaultOvershoot},
      {Ease::Flash, 1.0f / kDefaultOvershoot, 1.0f},
      {Ease::Flash, 1.0f, 2.0f - kDefaultOvershoot},
      {Ease::Flash, 0.5f, 1.0f, 2.0f},
      {Ease::Flash, 1.0f, 0.0f, 2.0f},
      {Ease::Flash, 0.5f, 0.5f, 3.0f},
      {Ease::Flash, 1.0f, 1.0f, 3.0f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t, c.overshoot), c.expected, 1e-4f) << EaseName(c.ease) << " at " << c.t;
  }
}

TEST(Ease, EveryCurveButFlashRunsFromStartToEnd) {
  // Flash is left out because it need not end at 1: with 2 runs it ends at 0.
  for (int i = static_cast<int>(Ease::Linear); i < static_cast<int>(Ease::Flash); ++i) {
    const Ease ease = static_cast<Ease>(i);
    EXPECT_FLOAT_EQ(Evaluate(ease, 0.0f), 0.0f) << EaseName(ease);
    EXPECT_FLOAT_EQ(Evaluate(ease, 1.0f), 1.0f) << EaseName(ease);
    // Catches a curve that meets 1 through a special case at t = 1 alone. InCirc climbs steeply
    // here and still gives about 0.955, just inside the limit.
    EXPECT_NEAR(Evaluate(ease, 0.999f), 1.0f, 0.05f) << EaseName(ease) << " jumps at the end";
  }
}

TEST(Ease, NamesRoundTrip) {
  for (int i = 0; i <= static_cast<int>(Ease::Flash); ++i) {
    const Ease ease = static_cast<Ease>(i);
    EXPECT_EQ(ParseEase(EaseName(ease)), ease);
  }
  // One letter too many must fail, so matching a prefix is not enough.
  EXPECT_FALSE(ParseEase("OutQuadd").has_value());
}

}  // namespace
}  // namespace eng
