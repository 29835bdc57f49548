#include "game/Core/CoreUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

namespace VALMOR::Core {
namespace {

struct IndexCase {
    const char* name;
    int virtualIndex;
    int levels;
    int real;
};

void PrintTo(const IndexCase& c, std::ostream* os) {
    *os << c.name << " (" << c.virtualIndex << " of " << c.levels << ")";
}

class VirtualLevelIndexToRealTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(VirtualLevelIndexToRealTest, MapsOntoThePack) {
    const IndexCase c = GetParam();
    EXPECT_EQ(CoreUtils::VirtualLevelIndexToReal(c.virtualIndex, c.levels), c.real);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VirtualLevelIndexToRealTest,
    ::testing::Values(
        // The first pass plays every level once.
        IndexCase{"FirstOfFive", 0, 5, 0}, IndexCase{"LastOfFive", 4, 5, 4},
        // Later passes loop over levels 1..n-1 and never return to level 0.
        IndexCase{"FiveLoopsToOne", 5, 5, 1}, IndexCase{"SixLoopsToTwo", 6, 5, 2},
        IndexCase{"SevenLoopsToThree", 7, 5, 3}, IndexCase{"EightLoopsToFour", 8, 5, 4},
        IndexCase{"NineLoopsToOneAgain", 9, 5, 1}, IndexCase{"Thousand", 1000, 5, 4},
        // Two levels: everything after the first is level 1.
        IndexCase{"FirstOfTwo", 0, 2, 0}, IndexCase{"SecondOfTwo", 1, 2, 1}, IndexCase{"TwoOfTwo", 2, 2, 1},
        IndexCase{"LateOfTwo", 77, 2, 1},
        // One level: always that one.
        IndexCase{"ZeroOfOne", 0, 1, 0}, IndexCase{"ThreeOfOne", 3, 1, 0},
        IndexCase{"MinusTwoOfOne", -2, 1, 0}, IndexCase{"IntMaxOfOne", INT_MAX, 1, 0},
        IndexCase{"IntMinOfOne", INT_MIN, 1, 0},
        // Whatever index comes from a save, the result is a level of the pack: no overflow at the
        // ends of int, and a negative index is the first level.
        IndexCase{"MinusOneOfFive", -1, 5, 0}, IndexCase{"MinusTwoOfFive", -2, 5, 0},
        IndexCase{"IntMinOfFive", INT_MIN, 5, 0}, IndexCase{"IntMaxOfFive", INT_MAX, 5, 3},
        IndexCase{"IntMaxMinusOneOfFive", INT_MAX - 1, 5, 2}, IndexCase{"IntMaxOfTwo", INT_MAX, 2, 1},
        IndexCase{"IntMaxOfIntMax", INT_MAX, INT_MAX, 1},
        IndexCase{"IntMaxMinusOneOfIntMax", INT_MAX - 1, INT_MAX, INT_MAX - 1},
        // No pack at all has no level to pick; the first is as good as any.
        IndexCase{"ZeroOfNone", 0, 0, 0}, IndexCase{"SevenOfMinusThree", 7, -3, 0}),
    [](const ::testing::TestParamInfo<IndexCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace VALMOR::Core
