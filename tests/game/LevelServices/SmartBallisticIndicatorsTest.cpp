/*
 * Compares the dots of a ballistic preview line with flights worked out independently in the
 * tests. The functions under test take a launch angle and speed, go along the horizontal line from
 * start to target and give each dot the height the launch has there; one is told the number of
 * dots, the other their spacing. Results go into the caller's vector, which the fixture shares
 * between calls, so a call must replace what the last one left.
 */
#include "game/LevelServices/SmartBallisticIndicators.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/LevelServices/BallisticSolver.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/ExpectNear.h"

namespace VALMOR::LevelServices {
namespace {

using platform::Vector3;
using platform::testing::ExpectNear;

// Height is left out because dots are spaced along the ground, not along the arc.
float HorizontalDistance(const Vector3& a, const Vector3& b) {
    return glm::length(Vector3{b.x - a.x, 0.0f, b.z - a.z});
}

class SmartBallisticIndicatorsTest : public ::testing::Test {
protected:
    // Takes the downward strength as a positive number and stores it as a negative y.
    void Gravity(float down) { physics.SetGravity({0, -down, 0}); }

    // Tests that don't call Gravity use the world's default, which the single-dot height below
    // expects to be 9.81 downwards.
    platform::PhysicsWorld physics;
    std::vector<Vector3> points;
};

TEST_F(SmartBallisticIndicatorsTest, PointsLieOnTheFlightOfTheSolvedLaunch) {
    const Vector3 start{1, 2.5f, -3};
    const Vector3 target{2.5f, 4, 5};
    for (const float g : {9.81f, 4.0f}) {
        SCOPED_TRACE("gravity " + std::to_string(g));
        Gravity(g);
        Vector3 flatter;
        Vector3 steeper;
        // The solver takes gravity as a positive number, hence the minus. Both solutions are used
        // below, so any other count stops the test.
        ASSERT_EQ(
            BallisticSolver::solve_ballistic_arc(start, 11, target, -physics.gravity().y, flatter, steeper),
            2);
        for (const Vector3& v : {flatter, steeper}) {
            const Vector3 horizontal{v.x, 0, v.z};
            // The elevation is the angle between the launch and its horizontal part. acos gives no
            // sign, which is enough here because the target is higher than the start and both
            // launches go up.
            const float angle =
                glm::degrees(std::acos(glm::dot(v, horizontal) / (glm::length(v) * glm::length(horizontal))));
            SmartBallisticIndicators::CalculateBallisticCurveIndicatorPointsByDotsCount(
                physics, angle, glm::length(v), start, target, 15, 0.3f, 0.1f, points);
            ASSERT_EQ(points.size(), 15u);
            for (const Vector3& point : points) {
                // Where the launch is when it has covered the point's horizontal distance.
                const float t = HorizontalDistance(start, point) / glm::length(horizontal);
                ExpectNear(point, start + v * t + 0.5f * physics.gravity() * t * t, 1e-3f);
            }

            // Without offsets the line ends on the target itself.
            SmartBallisticIndicators::CalculateBallisticCurveIndicatorPointsByDotsCount(
                physics, angle, glm::length(v), start, target, 15, 0.0f, 0.0f, points);
            ExpectNear(points.front(), start);
            ExpectNear(points.back(), target, 2e-3f);
        }
    }
}

TEST_F(SmartBallisticIndicatorsTest, PointsByCountAreEvenlySpacedBetweenTheOffsetsOnTheLineToTheTarget) {
    const Vector3 start{1, 2, -3};
    // Unit length, since 0.36 + 0.64 = 1, so the target is 10.4 m away horizontally. Its extra 1.5
    // m of height must not alter the spacing.
    const Vector3 direction{0.6f, 0, 0.8f};
    const Vector3 target = start + direction * 10.4f + Vector3{0, 1.5f, 0};
    SmartBallisticIndicators::CalculateBallisticCurveIndicatorPointsByDotsCount(
        physics, 55, 10, start, target, 15, 0.3f, 0.1f, points);
    ASSERT_EQ(points.size(), 15u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        // The first dot is 0.1 m from the start and the last 0.3 m short of the target, leaving
        // 10.4 - 0.1 - 0.3 = 10 m for the 14 gaps between 15 dots. Dot 7 is at 0.1 + 5 = 5.1 m.
        const float d = 0.1f + static_cast<float>(i) * (10.0f / 14.0f);
        EXPECT_NEAR(points[i].x, start.x + direction.x * d, 1e-4f);
        EXPECT_NEAR(points[i].z, start.z + direction.z * d, 1e-4f);
    }
    EXPECT_NEAR(HorizontalDistance(start, points.back()), 10.1f, 1e-4f);
}

TEST_F(SmartBallisticIndicatorsTest, HeightsUseTheGravityOfTheMomentOfTheCall) {
    const Vector3 start{0, 1, 0};
    const Vector3 target{0, 1, 12};
    // At 5 m with 10 m/s and 45 degrees the flight takes 1/sqrt(2) s: height 5 - g/4.
    struct Row {
        float g;
        float heightAt5;
    };
    // The rows share one world, so a gravity remembered from an earlier call would fail from the
    // second row on. For g = 4 the height is 5 - 1 = 4.
    for (const Row row : {Row{9.81f, 2.5475f}, Row{4.0f, 4.0f}, Row{1.62f, 4.595f}}) {
        SCOPED_TRACE("gravity " + std::to_string(row.g));
        Gravity(row.g);
        SmartBallisticIndicators::CalculateBallisticCurveIndicatorPointsByDotsDistance(physics, 45, 10, start,
                                                                                       target, 5, 0, points);
        // 12 / 5 = 2.4 gives two dots, at 0 and 5 m; none is placed at 10 m.
        ASSERT_EQ(points.size(), 2u);
        ExpectNear(points[0], start);
        ExpectNear(points[1], {0, 1 + row.heightAt5, 5});
    }
}

TEST_F(SmartBallisticIndicatorsTest, PointsBySpacingStartAtTheStartAndStopBeforeTheOffset) {
    const Vector3 start{0, 0, 2};
    const Vector3 target{0, -1, 12};
    // (10 - 0.3) / 1 = 9.7: nine points, the last at 8 m.
    SmartBallisticIndicators::CalculateBallisticCurveIndicatorPointsByDotsDistance(physics, 30, 9, start,
                                                                                   target, 1, 0.3f, points);
    ASSERT_EQ(points.size(), 9u);
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_NEAR(points[i].z, start.z + static_cast<float>(i), 1e-5f);
}

TEST_F(SmartBallisticIndicatorsTest, DegenerateRequestsGiveTheDocumentedPoints) {
    const Vector3 start{0, 1, 0};
    const Vector3 target{0, 1, 10};
    // Old contents expose a call that returns without clearing the buffer.
    const std::vector<Vector3> stale(4, Vector3{9, 9, 9});

    for (const int count : {0, -3}) {
        points = stale;
        SmartBallisticIndicators::CalculateBallisticCurveIndicatorPointsByDotsCount(
            physics, 45, 10, start, target, count, 0.3f, 0.1f, points);
        EXPECT_TRUE(points.empty()) << "count " << count;
    }

    // A single dot has no gap to work out and stands at the start offset. The launch gets there
    // after 0.1 / 10 = 0.01 s, which squared is the 0.0001 in the expected drop.
    points = stale;
    SmartBallisticIndicators::CalculateBallisticCurveIndicatorPointsByDotsCount(physics, 0, 10, start, target,
                                                                                1, 0.3f, 0.1f, points);
    ASSERT_EQ(points.size(), 1u);
    ExpectNear(points[0], {0, 1 - 0.5f * 9.81f * 0.0001f, 0.1f});

    // Zero and negative spacings give no usable count, and 11 m does not fit once into 10 m.
    for (const float spacing : {0.0f, -1.0f, 11.0f}) {
        points = stale;
        SmartBallisticIndicators::CalculateBallisticCurveIndicatorPointsByDotsDistance(
            physics, 45, 10, start, target, spacing, 0, points);
        EXPECT_TRUE(points.empty()) << "spacing " << spacing;
    }
}

TEST_F(SmartBallisticIndicatorsTest, ARefillReusesTheBuffer) {
    const Vector3 start{0, 1, 0};
    const Vector3 target{0, 3, 9};
    SmartBallisticIndicators::CalculateBallisticCurveIndicatorPointsByDotsCount(
        physics, 60, 11, start, target, 15, 0.3f, 0.1f, points);
    // Taken after the first fill, which has to allocate. The later calls need 15 dots or fewer, so
    // an unchanged address means the storage was kept.
    const Vector3* storage = points.data();
    SmartBallisticIndicators::CalculateBallisticCurveIndicatorPointsByDotsCount(
        physics, 62, 11, start, target, 15, 0.3f, 0.1f, points);
    SmartBallisticIndicators::CalculateBallisticCurveIndicatorPointsByDotsCount(
        physics, 62, 11, start, target, 10, 0.3f, 0.1f, points);
    EXPECT_EQ(points.size(), 10u);
    EXPECT_EQ(points.data(), storage);
}

}  // namespace
}  // namespace VALMOR::LevelServices
