/*
 * Sends balls through a Helix trigger volume in a gravity-free engine and reads their velocity
 * inside and beyond it. A tagged ball takes on the helix's own speed and keeps its direction,
 * whether that slows it or speeds it up. A resting ball and an untagged one are left as they were.
 */
#include "game/Obstacles/Unique/Helix.h"

#include <string>

#include <gtest/gtest.h>

#include "game/Obstacles/ObstacleRig.h"
#include "support/ExpectNear.h"

namespace VALMOR::Obstacles::Unique {
namespace {

using platform::Vector3;

// A helix volume 4 m long along +z, from z 0 to 4; balls start a metre before it.
class HelixTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SceneGraph::ConstructionBatch batch(rig.engine.objects());
        platform::GameObject& object = rig.engine.CreateObject("Helix");
        object.transform().SetPosition({0, 0, 2});
        rig.MakeVolume(object, {2, 2, 4});
        helix = &object.AddComponent<Helix>();
    }

    testing::ObstacleRig rig;
    Helix* helix = nullptr;
};

TEST_F(HelixTest, ABallFliesOutAtTheHelixSpeedInItsOwnDirection) {
    // Tilted slightly upwards so that a change to the z component alone would fail. The climb is
    // small, 0.075 m per metre, so the ball stays within the volume's 1 m half height all the way
    // through.
    const Vector3 direction = glm::normalize(Vector3(0.0f, 0.6f, 8.0f));
    platform::Rigidbody& ball = rig.MakeBall({0, 0, -1}, 12.0f * direction);
    rig.Frames(10);
    ASSERT_GT(ball.position().z, 0.0f);
    ASSERT_LT(ball.position().z, 4.0f) << "still inside";
    platform::testing::ExpectNear(ball.velocity(), 3.0f * direction, 1e-4f);
    rig.Frames(100);
    ASSERT_GT(ball.position().z, 4.5f) << "left the helix";
    platform::testing::ExpectNear(ball.velocity(), 3.0f * direction, 1e-4f);
}

// The entry speed of 12 rises to 20, which shows that the speed is set and not merely capped.
TEST_F(HelixTest, TheSpeedIsTheAuthoredOneEvenWhenFaster) {
    helix->inTriggerSpeed = 20.0f;
    platform::Rigidbody& ball = rig.MakeBall({0, 0, -1}, {0, 0, 12});
    rig.Frames(10);
    platform::testing::ExpectNear(ball.velocity(), {0, 0, 20}, 1e-4f);
}

// The ball starts at the centre of the volume with zero velocity. Normalising that vector would
// divide by zero, so the comparison is exact.
TEST_F(HelixTest, ARestingBallStaysAtRest) {
    platform::Rigidbody& ball = rig.MakeBall({0, 0, 2}, Vector3(0.0f));
    rig.Frames(10);
    EXPECT_EQ(ball.velocity(), Vector3(0.0f)) << "no direction to keep, and no NaN";
}

TEST_F(HelixTest, AnUntaggedBallKeepsItsSpeed) {
    platform::Rigidbody& ball = rig.MakeBall({0, 0, -1}, {0, 0, 12}, "Untagged");
    rig.Frames(10);
    // Proves the ball got into the volume; otherwise the unchanged speed would say nothing.
    ASSERT_GT(ball.position().z, 0.0f);
    platform::testing::ExpectNear(ball.velocity(), {0, 0, 12}, 1e-4f);
}

}  // namespace
}  // namespace VALMOR::Obstacles::Unique
