/*
 * Checks the seeded random generator by drawing many values for the range ends, and by replaying a
 * seed.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

using namespace sky;

TEST(RandomTest, RangesKeepTheirEnds) {
  Random::Seed(7);
  std::set<int> inclusive, exclusive;
  float lo = 1, hi = 0;
  for (int i = 0; i < 2000; ++i) {
    inclusive.insert(Random::RangeInclusive(0, 2));
    exclusive.insert(Random::RangeExclusive(0, 3));
    float v = Random::value();
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    float r = Random::Range(0.95f, 1.0f);
    ASSERT_GE(r, 0.95f);
    ASSERT_LE(r, 1.0f);
  }
  // With 2000 draws over three values, missing one is practically impossible.
  EXPECT_EQ(inclusive, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(exclusive, (std::set<int>{0, 1, 2}));
  EXPECT_GE(lo, 0.f);
  EXPECT_LE(hi, 1.f);
  // An empty range returns its lower end.
  EXPECT_EQ(Random::RangeExclusive(5, 5), 5);
}

TEST(RandomTest, SameSeedSameSequence) {
  Random::Seed(42);
  float a = Random::value();
  int b = Random::RangeInclusive(0, 100);
  Random::Seed(42);
  // Calls must repeat in the same order, since both draw from one sequence.
  EXPECT_EQ(Random::value(), a);
  EXPECT_EQ(Random::RangeInclusive(0, 100), b);
}
