// The engine's own mapping of generator numbers to ranges must draw what libstdc++'s distributions
// drew, or every trace recorded so far (and the browser build's equality with them) breaks.

#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <random>

namespace engine {
namespace {

struct Range {
    int lo, hi;
};

TEST(Random, IntegersAreLibstdcxxUniformIntDistribution) {
    const Range ranges[] = {
        {0, 1},           {0, 2},  {1, 6}, {-5, 5}, {0, 999}, {0, 1 << 30}, {-2147483647 - 1, 2147483647 - 2},
        {100, 100000007}, {-3, -1}};
    for (uint32_t seed : {1u, 7u, 5489u, 4000000000u}) {
        seedRandom(seed);
        std::mt19937 reference(seed);
        for (int round = 0; round < 400; ++round)
            for (const Range& r : ranges)
                ASSERT_EQ(randomInt(r.lo, r.hi), std::uniform_int_distribution<int>(r.lo, r.hi)(reference))
                    << "seed " << seed << " round " << round << " range " << r.lo << ".." << r.hi;
    }
}

TEST(Random, FloatsAreLibstdcxxUniformRealDistribution) {
    for (uint32_t seed : {1u, 3u, 5489u}) {
        seedRandom(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 20000; ++i) {
            const float expected = std::uniform_real_distribution<float>(0.0f, 1.0f)(reference);
            const float v = random01();
            ASSERT_EQ(v, expected) << "seed " << seed << " draw " << i;
            ASSERT_LT(v, 1.0f);
        }
    }
}

TEST(Random, AnEmptyOrReversedRangeGivesItsLowEnd) {
    seedRandom(1);
    EXPECT_EQ(randomInt(4, 4), 4);
    EXPECT_EQ(randomInt(9, 2), 9);
}

} // namespace
} // namespace engine
