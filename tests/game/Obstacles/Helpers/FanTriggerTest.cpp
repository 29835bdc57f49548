#include "game/Obstacles/Helpers/FanTrigger.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "game/Obstacles/ObstacleRig.h"
#include "support/ExpectNear.h"

namespace VALMOR::Obstacles::Helpers {
namespace {

using platform::Vector3;

struct PushCase {
    const char* name;
    Vector3 direction;
    float force;
    float mass;
    const char* tag;
    Vector3 gainPerStep;  // velocity gained in one physics step, m/s
};
void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.name;
}

class FanTriggerTest : public ::testing::TestWithParam<PushCase> {};

// A ball resting in a fan's wind; after the first steps (the entry) every step must add exactly one
// step's worth of force / mass along the unit direction.
TEST_P(FanTriggerTest, PushesABallInsideOncePerPhysicsStep) {
    const PushCase& c = GetParam();
    testing::ObstacleRig rig;
    {
        platform::SceneGraph::ConstructionBatch batch(rig.engine.objects());
        platform::GameObject& fan = rig.engine.CreateObject("FanWind");
        rig.MakeVolume(fan, {4.0f, 4.0f, 4.0f});
        auto& trigger = fan.AddComponent<FanTrigger>();
        trigger.forceWorldDirection = c.direction;
        trigger.force = c.force;
    }
    platform::Rigidbody& ball = rig.MakeBall({0, 0, 0}, Vector3(0.0f), c.tag, c.mass);
    rig.Frames(3);
    const Vector3 before = ball.velocity();
    rig.Frames(5);
    platform::testing::ExpectNear(ball.velocity() - before, 5.0f * c.gainPerStep, 1e-5f);
    if (c.gainPerStep != Vector3(0.0f)) {
        EXPECT_NE(before, Vector3(0.0f)) << "the entry step pushed nothing";
    }
}

// One step is 0.02 s.
INSTANTIATE_TEST_SUITE_P(
    Winds, FanTriggerTest,
    ::testing::Values(PushCase{"LongDirectionCountsAsUnit", {0, 0, -4}, 2.0f, 0.5f, "Ball", {0, 0, -0.08f}},
                      PushCase{"SlantedWindOnAHeavyBall", {3, 4, 0}, 5.0f, 2.0f, "Ball", {0.03f, 0.04f, 0}},
                      PushCase{"ZeroDirectionPushesNothing", {0, 0, 0}, 2.0f, 0.5f, "Ball", {0, 0, 0}},
                      PushCase{
                          "VanishingDirectionPushesNothing", {1e-6f, 0, 0}, 2.0f, 0.5f, "Ball", {0, 0, 0}},
                      // A discarded ball drifts on untouched.
                      PushCase{"UntaggedBallIgnored", {0, 1, 0}, 2.0f, 0.5f, "Untagged", {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace VALMOR::Obstacles::Helpers
