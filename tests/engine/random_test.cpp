/*
 * Checks the seeded random source: integer ranges leave out the upper bound, float ranges stay
 * within both ends, and one seed gives one sequence. Each test seeds first, so its draws repeat
 * from run to run.
 */
#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <set>

using engine::Random;

TEST(Random, IntegerRangeExcludesUpperBoundAndEqualBoundsGiveLower) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(3, 7));
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(-2, -1), -2);
}

TEST(Random, SeedingRepeatsTheSequence) {
    Random::InitState(99);
    int a = Random::Range(0, 1000000);
    float b = Random::Range(0.0f, 1.0f);
    Random::InitState(99);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), b);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    Random::InitState(3);
    // Start at the opposite ends, so the first draws replace them.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        lo = std::min(lo, Random::value());
        hi = std::max(hi, Random::value());
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}
