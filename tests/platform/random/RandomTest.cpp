#include "platform/random/Random.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Mixed calls, so a change to any one mapping shows.
std::vector<float> Draws(Random& random, int count) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(static_cast<float>(random.Range(-50, 50)));
        out.push_back(random.Range(-2.0f, 3.0f));
        out.push_back(random.Value());
    }
    return out;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    Random a(7);
    Random b(7);
    const std::vector<float> first = Draws(a, 500);
    EXPECT_EQ(first, Draws(b, 500));

    a.Seed(7);
    EXPECT_EQ(Draws(a, 500), first);

    Random other(8);
    EXPECT_NE(Draws(other, 500), first);
}

// Computed apart from this code, from mt19937 as the standard defines it: these hold on every platform;
// recorded input scripts replay only while they do.
TEST(RandomTest, SequenceIsFixedAcrossPlatforms) {
    Random random(12345);
    std::array<int, 8> ints{};
    for (int& v : ints) v = random.Range(0, 100);
    EXPECT_EQ(ints, (std::array<int, 8>{90, 81, 85, 53, 84, 37, 10, 58}));
    EXPECT_EQ(random.Value(), 0.5677250623703003f);
    EXPECT_EQ(random.Value(), 0.532077968120575f);
    EXPECT_EQ(random.Value(), 0.5955447554588318f);
    // A span wider than INT_MAX, where about a third of the draws are rejected.
    EXPECT_EQ(random.Range(-1000000000, 2000000000), 983958385);
    EXPECT_EQ(random.Range(-1000000000, 2000000000), 1805374267);
    EXPECT_EQ(random.Range(-1000000000, 2000000000), 605979227);
}

TEST(RandomTest, IntegerRangeStaysInBoundsAndReachesBothEnds) {
    const struct {
        int min, maxExclusive, lowest, highest;
    } cases[] = {
        {0, 1, 0, 0},
        {5, 5, 5, 5},
        {5, 3, 5, 5},
        {-3, -1, -3, -2},
        {-2, 3, -2, 2},
        {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
        {INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 1},
    };
    Random random(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.maxExclusive << ")");
        int lowest = INT_MAX;
        int highest = INT_MIN;
        for (int i = 0; i < 1000; ++i) {
            const int v = random.Range(c.min, c.maxExclusive);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        EXPECT_EQ(lowest, c.lowest);
        EXPECT_EQ(highest, c.highest);
    }

    for (int i = 0; i < 1000; ++i) EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    const float justAboveOne = std::nextafter(1.0f, 2.0f);
    const struct {
        float min, max;
    } cases[] = {
        {0.0f, 1.0f}, {2.0f, 2.0f}, {3.0f, 1.0f}, {-FLT_MAX, FLT_MAX}, {1.0f, justAboveOne},
    };
    Random random(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        for (int i = 0; i < 1000; ++i) {
            const float v = random.Range(c.min, c.max);
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_GE(v, std::min(c.min, c.max));
            ASSERT_LE(v, std::max(c.min, c.max));
        }
    }

    // One float wide: half the draws round to each end, so both ends must turn up.
    bool sawMin = false;
    bool sawMax = false;
    for (int i = 0; i < 100; ++i) {
        const float v = random.Range(1.0f, justAboveOne);
        sawMin |= v == 1.0f;
        sawMax |= v == justAboveOne;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);
}

TEST(RandomTest, DrawsAreRoughlyUniform) {
    constexpr int kDraws = 60000;
    Random random(3);

    std::array<int, 6> dice{};
    for (int i = 0; i < kDraws; ++i) ++dice[random.Range(0, 6)];
    for (int count : dice) EXPECT_NEAR(count, kDraws / 6, kDraws / 6 / 20);

    std::array<int, 10> tenths{};
    for (int i = 0; i < kDraws; ++i) ++tenths[std::min(9, static_cast<int>(random.Value() * 10))];
    for (int count : tenths) EXPECT_NEAR(count, kDraws / 10, kDraws / 10 / 20);

    // A span of 3 * 2^30: taking the raw 32 bits modulo the span would put half the draws, not a third,
    // in the lowest third.
    int lowestThird = 0;
    for (int i = 0; i < kDraws; ++i) lowestThird += random.Range(INT_MIN, 1 << 30) < -(1 << 30);
    EXPECT_NEAR(lowestThird, kDraws / 3, kDraws / 3 / 20);
}

TEST(RandomTest, ValueSpansZeroToOne) {
    Random random(4);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

}  // namespace
}  // namespace platform
