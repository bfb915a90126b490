#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The one seedable generator. Integer ranges exclude the upper bound (a draw
// from 0 to 100 is below 100); float ranges include both ends.
class Random {
 public:
  static void InitState(std::uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // 0..1 inclusive
  static std::mt19937_64& Generator();
};

}  // namespace eng
