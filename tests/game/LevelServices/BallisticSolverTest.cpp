#include "game/LevelServices/BallisticSolver.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "support/ExpectNear.h"

namespace VALMOR::LevelServices {
namespace {

using platform::Vector3;
using platform::testing::ExpectNear;

struct ArcCase {
    const char* name;
    Vector3 from;
    float speed;
    Vector3 target;
    float gravity;
    int solutions;
    std::optional<Vector3> flatter;  // known launch velocities, where worked out by hand
    std::optional<Vector3> steeper;
};

void PrintTo(const ArcCase& c, std::ostream* os) {
    *os << c.name;
}

// Closest approach to `target` of a body launched from `from` at `velocity` under `gravity` m/s^2
// downward, stepped numerically (velocity Verlet, 0.1 ms) for at most 20 seconds.
double ClosestApproach(const Vector3& from, const Vector3& velocity, float gravity, const Vector3& target) {
    const glm::dvec3 a{0.0, -static_cast<double>(gravity), 0.0};
    const glm::dvec3 goal(target);
    glm::dvec3 p(from);
    glm::dvec3 v(velocity);
    constexpr double kDt = 1e-4;
    double closest = glm::length(p - goal);
    for (int step = 0; step < 200000; ++step) {
        p += v * kDt + 0.5 * a * kDt * kDt;
        v += a * kDt;
        closest = std::min(closest, glm::length(p - goal));
    }
    return closest;
}

class SolveBallisticArcTest : public ::testing::TestWithParam<ArcCase> {};

TEST_P(SolveBallisticArcTest, FindsTheArcsThroughTheTarget) {
    const ArcCase c = GetParam();
    Vector3 s0{7, 7, 7};
    Vector3 s1{7, 7, 7};
    ASSERT_EQ(BallisticSolver::solve_ballistic_arc(c.from, c.speed, c.target, c.gravity, s0, s1),
              c.solutions);

    if (c.solutions == 0) {
        EXPECT_EQ(s0, Vector3(0.0f));
        EXPECT_EQ(s1, Vector3(0.0f));
        return;
    }
    if (c.flatter) ExpectNear(s0, *c.flatter, 1e-3f);
    if (c.steeper) ExpectNear(s1, *c.steeper, 1e-3f);

    EXPECT_NEAR(glm::length(s0), c.speed, 1e-4f);
    EXPECT_LT(ClosestApproach(c.from, s0, c.gravity, c.target), 5e-3) << "flatter arc misses";
    if (c.solutions == 1) {
        EXPECT_EQ(s1, Vector3(0.0f));
        return;
    }
    EXPECT_NEAR(glm::length(s1), c.speed, 1e-4f);
    EXPECT_GT(s1.y, s0.y) << "s1 is the steeper arc";
    EXPECT_LT(ClosestApproach(c.from, s1, c.gravity, c.target), 5e-3) << "steeper arc misses";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolveBallisticArcTest,
    ::testing::Values(
        // 39.41 and 50.59 degrees.
        ArcCase{"Level",
                {0, 0, 0},
                10,
                {0, 0, 10},
                9.81f,
                2,
                Vector3{0, 6.348f, 7.727f},
                Vector3{0, 7.727f, 6.348f}},
        ArcCase{"TooSlow", {0, 0, 0}, 9, {0, 0, 10}, 9.81f, 0, {}, {}},
        ArcCase{"TooHigh", {0, 0, 0}, 10, {0, 20, 5}, 9.81f, 0, {}, {}},
        ArcCase{"UnreachableUphillThrow", {0, 2.5f, 0}, 7, {0, 4, 7}, 9.81f, 0, {}, {}},
        // v^2 = g x exactly: one arc at 45 degrees.
        ArcCase{"LeastSpeed", {0, 0, 0}, 10, {0, 0, 10}, 10, 1, Vector3{0, 7.0710678f, 7.0710678f}, {}},
        // One float step above the least speed the two arcs are distinct, if close.
        ArcCase{"JustAboveLeastSpeed", {0, 0, 0}, std::nextafter(10.0f, 11.0f), {0, 0, 10}, 10, 2, {}, {}},
        ArcCase{"LeastSpeedAlongADiagonal",
                {1, 2, 3},
                5,
                {4, 2, 7},
                5,
                1,
                Vector3{0.6f * 3.5355339f, 3.5355339f, 0.8f * 3.5355339f},
                {}},
        ArcCase{"Uphill", {0, 1, 0}, 12, {3, 4, 6}, 9.81f, 2, {}, {}},
        ArcCase{"StepThrow", {0, 2.5f, 0}, 10, {0, 4, 7}, 9.81f, 2, {}, {}},
        ArcCase{"Downhill", {0, 5, 0}, 8, {0, 0, 8}, 9.81f, 2, {}, {}},
        ArcCase{"BackwardAndSideways", {2, 0, 5}, 11, {-3, 1, -2}, 9.81f, 2, {}, {}},
        ArcCase{"WeakGravity", {0, 0, 0}, 10, {0, 0, 30}, 1.62f, 2, {}, {}},
        // Straight up: both angles are 90 degrees, one vertical arc.
        ArcCase{"StraightUp", {0, 0, 0}, 12, {0, 5, 0}, 9.81f, 1, Vector3{0, 12, 0}, {}},
        // Straight down: thrown down, or up and falling back through it.
        ArcCase{"StraightDown", {0, 5, 0}, 3, {0, 0, 0}, 9.81f, 2, Vector3{0, -3, 0}, Vector3{0, 3, 0}}),
    [](const ::testing::TestParamInfo<ArcCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace VALMOR::LevelServices
