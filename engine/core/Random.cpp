/*
 * Draws integers and floats from one shared generator, so each draw moves the sequence on for
 * later callers.
 */
#include "engine/core/Random.h"

namespace eng {

std::mt19937_64& Random::Generator() {
  // The fixed seed repeats the same sequence on each run until InitState sets another.
  static std::mt19937_64 generator(0x5eed);
  return generator;
}

void Random::InitState(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, so 0 to 100 becomes 0 to 99.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // nextafter makes the upper end reachable.
  std::uniform_real_distribution<float> d(minInclusive, std::nextafter(maxInclusive, maxInclusive + 1.0f));
  return d(Generator());
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace eng
