/*
 * Checks the random helpers by repeated draws, with the generator set to one fixed seed before
 * each test so that a failure can be repeated. Where the arguments leave a single possible answer
 * the result is compared exactly; elsewhere the tests look at bounds, distinctness or a count
 * within a tolerance.
 */
#include "game/kits/RandomTool.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace qb::Palvo {
namespace {

class RandomToolTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Random::InitState(1234); }
};

TEST_F(RandomToolTest, NoRepeatDrawsAreDistinctInRangeAndCappedByTheRange) {
  for (int round = 0; round < 50; ++round) {
    const std::vector<int> drawn = RandomTool::GetRandomIntArrayNoRepeat(4, 10, 16);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 4u);
    for (int v : drawn) EXPECT_TRUE(v >= 10 && v < 16) << v;
  }
  // Nine values are asked of a range holding five, so the whole range comes back; sorting removes
  // the random order.
  std::vector<int> all = RandomTool::GetRandomIntArrayNoRepeat(9, 0, 5);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(RandomTool::GetRandomIntArrayNoRepeat(3, 2, 2).empty());
}

TEST_F(RandomToolTest, RangeExceptNeverGivesTheExcludedValue) {
  std::set<int> seen;
  // With two values allowed, 200 draws are practically certain to give both.
  for (int k = 0; k < 200; ++k) seen.insert(RandomTool::RamdomRangeExcept(0, 3, 1));
  EXPECT_EQ(seen, (std::set<int>{0, 2}));
}

TEST_F(RandomToolTest, VectorsStayInTheirBoxAndTheExceptedAxisIsZero) {
  for (int k = 0; k < 100; ++k) {
    const glm::vec3 v = RandomTool::RandomVector3Except(RandomType::y, 2);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_LE(std::abs(v.x), 2.0f);
    EXPECT_LE(std::abs(v.z), 2.0f);
    const glm::vec3 half = RandomTool::GetHalfSpherePoint(1, 3, {0, 10, 0});
    EXPECT_GE(half.y, 10.0f);
    EXPECT_LE(glm::length(half - glm::vec3(0, 10, 0)), 3.0f + 1e-4f);
  }
}

TEST_F(RandomToolTest, NamesAreDistinctEvenFromTheRepeatedOnesOfTheTable) {
  const std::set<std::string> distinct(RandomTool::allName.begin(), RandomTool::allName.end());
  ASSERT_LT(distinct.size(), RandomTool::allName.size());  // the table repeats some names
  // Asking for as many names as are distinct leaves no room for a repeat: one would push another
  // name out.
  const std::vector<std::string> names = RandomTool::GetRandomName(static_cast<int>(distinct.size()));
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), distinct);
}

TEST_F(RandomToolTest, ProbabilityPicksTheIndexWhoseRunningSumPassesTheDraw) {
  // The running sums are 0, 1.5 and 2.5. A draw between 0 and 1 passes at index 1, so index 2 is
  // out of reach.
  for (int k = 0; k < 50; ++k) EXPECT_EQ(RandomTool::RamdomProbability({0.0f, 1.5f, 1.0f}), 1);
  EXPECT_EQ(RandomTool::RamdomProbability({}), 0);
  int ones = 0;
  for (int k = 0; k < 1000; ++k) ones += RandomTool::RamdomProbability({0.25f, 0.75f});
  // The standard deviation is about 14, so 60 allows over four of them.
  EXPECT_NEAR(ones, 750, 60);
}

}  // namespace
}  // namespace qb::Palvo
