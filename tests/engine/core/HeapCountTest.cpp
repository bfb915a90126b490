/*
 * Checks that heap allocations are counted one by one, and that those made inside a WorkScope go
 * to a separate tally.
 */
#include "engine/core/HeapCount.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace eng {
namespace {

// Keeps the optimiser from removing an allocation whose result is unused.
template <class T>
void Use(T& value) {
  asm volatile("" : : "g"(&value) : "memory");
}

TEST(HeapCount, CountsEveryFormOfNewAndKeepsWorkScopesApart) {
  std::uint64_t before = HeapCount::Allocations();
  std::uint64_t workBefore = HeapCount::WorkAllocations();
  {
    auto one = std::make_unique<int>(1);
    auto many = std::make_unique<int[]>(64);
    std::vector<double> grown(1000);
    Use(one);
    Use(many);
    Use(grown);
  }
  EXPECT_EQ(HeapCount::Allocations() - before, 3u);
  EXPECT_EQ(HeapCount::WorkAllocations(), workBefore);

  before = HeapCount::Allocations();
  {
    HeapCount::WorkScope work;
    // Two hundred characters overflow the string's internal buffer, so it allocates once, and that
    // one must show only in the work tally.
    std::string text(200, 'x');
    Use(text);
  }
  EXPECT_EQ(HeapCount::Allocations(), before);
  EXPECT_EQ(HeapCount::WorkAllocations() - workBefore, 1u);
}

}  // namespace
}  // namespace eng
