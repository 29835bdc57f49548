/*
 * Checks the random helpers by drawing thousands of times from a seeded generator and counting
 * what comes out, and by asking lists with no or one entry for a pick. The fixed seeds make every
 * run draw the same sequence.
 */
#include "game/Extensions/RandomExtensions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace VALMOR::Extensions {
namespace {

constexpr int kDraws = 6000;

// How often each value comes in kDraws draws.
template <class Draw>
std::map<int, int> Histogram(Draw draw) {
    std::map<int, int> counts;
    // A value gets an entry when first drawn, so the map's size is the number of distinct values
    // seen.
    for (int i = 0; i < kDraws; ++i) ++counts[draw()];
    return counts;
}

TEST(RandomExtensionsTest, RandomRangeWithoutSkipsTheExcludedValueEvenly) {
    struct Case {
        int a, b, x;
        std::vector<int> values;
    };
    const std::vector<Case> cases = {
        {0, 3, 1, {0, 2}},    {0, 3, 0, {1, 2}},     {0, 3, 2, {0, 1}},
        {5, 9, 7, {5, 6, 8}}, {0, 3, -1, {0, 1, 2}},  // outside: every value
        {0, 3, 3, {0, 1, 2}},                         // the upper bound is not in the range
    };
    // One generator serves all cases in turn, so adding or moving a case changes the draws of
    // those after it.
    platform::Random random(7);
    for (const Case& c : cases) {
        const auto counts = Histogram([&] { return RandomRangeWithout(random, c.a, c.b, c.x); });
        ASSERT_EQ(counts.size(), c.values.size()) << "[" << c.a << ", " << c.b << ") without " << c.x;
        for (const int v : c.values) {
            ASSERT_TRUE(counts.contains(v)) << v;
            // The tolerance is 300 draws: 3000 give or take 300 for two values, 2000 give or take
            // 300 for three.
            EXPECT_NEAR(counts.at(v), kDraws / static_cast<int>(c.values.size()), kDraws / 20) << v;
        }
    }
}

TEST(RandomExtensionsTest, ListHelpersAnswerNoneWhenNothingIsLeft) {
    platform::Random random(3);
    const std::vector<std::string> empty;
    const std::vector<std::string> one = {"only"};
    EXPECT_EQ(GetRandom(random, empty), "");
    EXPECT_EQ(GetRandom(random, one), "only");
    // As an argument -1 excludes no index; as an answer it means there is none to pick.
    EXPECT_EQ(GetRandomIndexWithout(random, empty, -1), -1);
    EXPECT_EQ(GetRandomIndexWithout(random, one, 0), -1) << "the one entry is excluded";
    EXPECT_EQ(GetRandomIndexWithout(random, one, -1), 0);
    const std::vector<int> three = {10, 20, 30};
    const auto picks = Histogram([&] { return GetRandom(random, three); });
    EXPECT_EQ(picks.size(), 3u);
}

}  // namespace
}  // namespace VALMOR::Extensions
