/*
 * Checks the arithmetic behind a throw: the apex looked up by step distance, and the start
 * velocity that reaches a target in a given time. The lookups are compared with a table of
 * expected rows and then tried outside its range, where they must throw. The velocity is checked
 * by putting it back into the equation of motion, and once against numbers worked out by hand.
 */
#include "game/Utils.h"

#include <climits>
#include <ostream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"
#include "support/ExpectNear.h"

namespace VALMOR {

// Reaches the two private table lookups.
class UtilsTest : public ::testing::Test {
protected:
    // Friendship is not inherited, so the classes that TEST_F derives from this one cannot call
    // the private functions themselves and go through these two.
    static float Height(int d) { return Utils::GetTopPointHeight(d); }
    static float Percentage(int d) { return Utils::GetTopPointPercentage(d); }

    // The message of the std::runtime_error that `call` raises; empty when it raises none.
    template <class F>
    static std::string FailureOf(F call) {
        // Only std::runtime_error is caught; any other exception leaves the helper and fails the
        // test.
        try {
            call();
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        // An empty result differs from every expected message, so a lookup that does not throw is
        // reported as a mismatch.
        return {};
    }
};

namespace {

struct ApexRow {
    int distance;
    float height;
    float fraction;
    float forward;  // fraction x distance
};

constexpr ApexRow kApexRows[] = {
    {4, 3.7f, 0.35f, 1.4f},  {5, 3.9f, 0.36f, 1.8f},  {6, 4.2f, 0.4f, 2.4f},   {7, 4.6f, 0.42f, 2.94f},
    {8, 5.0f, 0.43f, 3.44f}, {9, 5.8f, 0.44f, 3.96f}, {10, 6.6f, 0.42f, 4.2f},
};

}  // namespace

TEST_F(UtilsTest, ApexTablesCoverEveryStepDistance) {
    for (const ApexRow& row : kApexRows) {
        SCOPED_TRACE("d = " + std::to_string(row.distance));
        EXPECT_FLOAT_EQ(Height(row.distance), row.height);
        EXPECT_FLOAT_EQ(Percentage(row.distance), row.fraction);
        const platform::Vector2 apex = Utils::GetTopCenterTrajectoryVector2(row.distance);
        // x is a fraction of the distance and y the height: for 10 that is 0.42 x 10 = 4.2 and
        // 6.6. The product may be rounded, hence the tolerance.
        EXPECT_NEAR(apex.x, row.forward, 1e-5f);
        EXPECT_FLOAT_EQ(apex.y, row.height);
    }
}

TEST_F(UtilsTest, DistanceOutsideTheTablesFailsWithItsMessage) {
    // 3 and 11 lie just outside the rows 4 to 10; the two limits of int show that the range check
    // holds at the extremes.
    for (const int d : {3, 11, 0, -4, INT_MIN, INT_MAX}) {
        SCOPED_TRACE("d = " + std::to_string(d));
        const std::string number = std::to_string(d);
        EXPECT_EQ(FailureOf([d] { Height(d); }), "No table data for step distance = " + number + "!");
        // The two messages differ in one word, "step" against "level", which tells the caller
        // which lookup failed.
        EXPECT_EQ(FailureOf([d] { Percentage(d); }), "No table data for level distance = " + number + "!");
        // The height is looked up first, so its message is the one that reaches the caller.
        EXPECT_EQ(FailureOf([d] { Utils::GetTopCenterTrajectoryVector2(d); }),
                  "No table data for step distance = " + number + "!");
    }
}

namespace {

struct FlightCase {
    platform::Vector3 gravity;
    platform::Vector3 origin;
    platform::Vector3 target;
    float time;
};

void PrintTo(const FlightCase& c, std::ostream* os) {
    *os << "to (" << c.target.x << ", " << c.target.y << ", " << c.target.z << ") in " << c.time << " s";
}

class CalculateBestThrowSpeedTest : public ::testing::TestWithParam<FlightCase> {};

TEST_P(CalculateBestThrowSpeedTest, ReachesTheTargetAtThatTime) {
    const FlightCase c = GetParam();
    platform::PhysicsWorld physics;
    physics.SetGravity(c.gravity);
    const platform::Vector3 v = Utils::CalculateBestThrowSpeed(physics, c.origin, c.target, c.time);

    // Constant acceleration of the gravity's magnitude straight down.
    const platform::Vector3 down{0.0f, -glm::length(c.gravity), 0.0f};
    // Position after time t is origin + v t + a t² / 2. In the first case the height is 6.905 -
    // 4.905 = 2, the target's y.
    const platform::Vector3 reached = c.origin + v * c.time + 0.5f * down * c.time * c.time;
    platform::testing::ExpectNear(reached, c.target, 1e-4f);
}

// The cases cover targets above and below the origin, movement towards negative x, short and long
// flights, and a weaker gravity.
INSTANTIATE_TEST_SUITE_P(Cases, CalculateBestThrowSpeedTest,
                         ::testing::Values(FlightCase{{0, -9.81f, 0}, {0, 0, 0}, {0, 2, 8}, 1.0f},
                                           FlightCase{{0, -9.81f, 0}, {1, 2, -3}, {-2, 0.5f, 5}, 1.7f},
                                           FlightCase{{0, -9.81f, 0}, {0, 3, 0}, {0, 4.5f, 6}, 0.4f},
                                           // Straight above: no horizontal speed at all.
                                           FlightCase{{0, -9.81f, 0}, {2, 0, 2}, {2, 3, 2}, 0.8f},
                                           FlightCase{{0, -1.62f, 0}, {0, 0, 0}, {4, -1, 9}, 2.5f}));

TEST(CalculateBestThrowSpeed, GivesTheKnownVelocityAndReadsTheGravityAtEachCall) {
    platform::PhysicsWorld physics;
    physics.SetGravity({0, -9.81f, 0});
    // Upwards (2 + 9.81 / 2) / 1 = 6.905, and forwards 8 / 1 = 8.
    platform::testing::ExpectNear(Utils::CalculateBestThrowSpeed(physics, {0, 0, 0}, {0, 2, 8}, 1.0f),
                                  {0, 6.905f, 8}, 1e-4f);
    // The arguments stay the same, so a remembered gravity would give 6.905 again; with 4 the
    // result is 2 + 4 / 2 = 4.
    physics.SetGravity({0, -4, 0});
    platform::testing::ExpectNear(Utils::CalculateBestThrowSpeed(physics, {0, 0, 0}, {0, 2, 8}, 1.0f),
                                  {0, 4, 8}, 1e-4f);
}

}  // namespace
}  // namespace VALMOR
