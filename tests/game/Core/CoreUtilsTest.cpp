#include "game/Core/CoreUtils.h"

#include <gtest/gtest.h>

namespace VALMOR::Core {
namespace {

struct IndexCase {
    int virtualIndex;
    int levels;
    int real;
};

class VirtualLevelIndexToRealTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(VirtualLevelIndexToRealTest, MapsOntoThePack) {
    const IndexCase c = GetParam();
    EXPECT_EQ(CoreUtils::VirtualLevelIndexToReal(c.virtualIndex, c.levels), c.real);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VirtualLevelIndexToRealTest,
    ::testing::Values(
        // The first pass plays every level once.
        IndexCase{0, 5, 0}, IndexCase{4, 5, 4},
        // Later passes loop over levels 1..n-1 and never return to level 0.
        IndexCase{5, 5, 1}, IndexCase{6, 5, 2}, IndexCase{7, 5, 3}, IndexCase{8, 5, 4}, IndexCase{9, 5, 1},
        IndexCase{1000, 5, 4},
        // Two levels: everything after the first is level 1.
        IndexCase{0, 2, 0}, IndexCase{1, 2, 1}, IndexCase{2, 2, 1}, IndexCase{77, 2, 1},
        // One level: always that one.
        IndexCase{0, 1, 0}, IndexCase{3, 1, 0}, IndexCase{-2, 1, 0},
        // A negative index maps to itself (start levels below 1 are corrected before this).
        IndexCase{-1, 5, -1}, IndexCase{-3, 3, -3}));

}  // namespace
}  // namespace VALMOR::Core
