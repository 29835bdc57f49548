/*
 * Runs each motion for set times and compares the object's pose with values worked out by hand.
 * Most tests first give the object a position and a turn of its own, since the motions are meant
 * to add to that pose. They then check that nothing moves before Play, that the motion follows
 * game time, and where it stands after Stop. The last test ties a pose to an animator's clip
 * instead of to Play.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "game/Obstacles/Motion/Bob.h"
#include "game/Obstacles/Motion/JumpPose.h"
#include "game/Obstacles/Motion/Leap.h"
#include "game/Obstacles/Motion/Spinner.h"
#include "game/Obstacles/Motion/Swing.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"
#include "support/ExpectNear.h"

namespace VALMOR::Obstacles::Motion {
namespace {

using platform::Vector3;
using platform::testing::ExpectNear;

// A hundredth of a second, so the times used below are whole numbers of frames.
constexpr double kFrame = 0.01;

// An object with an authored pose away from the identity, so a motion that forgets it shows.
class MotionTest : public ::testing::Test {
protected:
    platform::GameObject& Authored() {
        platform::GameObject& object = engine.CreateObject("Moving");
        object.transform().SetLocalPosition(kRestPosition);
        object.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        return object;
    }
    void Run(double seconds) {
        // Rounded because a quotient such as 0.29 / 0.01 can fall just short of a whole number,
        // and cutting it off would lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) engine.Frame(kFrame);
    }
    // The authored turn, then `degrees` about `localAxis`: where the object's +z points.
    static Vector3 ForwardAfter(float degrees, const Vector3& localAxis) {
        // The rightmost factor applies first: the extra turn happens about the object's own axis,
        // and the authored turn then carries the result into its parent's space.
        return platform::math::Euler({0.0f, 90.0f, 0.0f}) * glm::angleAxis(glm::radians(degrees), localAxis) *
               platform::math::kForward;
    }

    static constexpr Vector3 kRestPosition{1.0f, 2.0f, 3.0f};
    platform::Engine engine;
};

// At 90 degrees per second, half a second gives 45; a full second at half speed adds another 45.
// The idle first half second must add nothing.
TEST_F(MotionTest, SpinnerTurnsOnGameTimeFromTheAuthoredPoseOnceItPlays) {
    platform::GameObject& object = Authored();
    auto& spinner = object.AddComponent<Spinner>();
    spinner.axis = {1.0f, 0.0f, 0.0f};
    spinner.degreesPerSecond = 90.0f;
    Run(0.5);
    ExpectNear(object.transform().forward(), ForwardAfter(0.0f, {1.0f, 0.0f, 0.0f}));

    spinner.Play();
    Run(0.5);
    ExpectNear(object.transform().forward(), ForwardAfter(45.0f, {1.0f, 0.0f, 0.0f}), 1e-3f);
    engine.time().timeScale = 0.5f;
    Run(1.0);
    ExpectNear(object.transform().forward(), ForwardAfter(90.0f, {1.0f, 0.0f, 0.0f}), 1e-3f);

    spinner.Stop();
    Run(1.0);
    // Still 90 a second after stopping, so Stop keeps the angle instead of returning to rest.
    EXPECT_NEAR(spinner.angle(), 90.0f, 0.1f);
    ExpectNear(object.transform().localPosition(), kRestPosition);
}

TEST_F(MotionTest, SpinnerAngleStaysWithinOneTurnEitherWay) {
    platform::GameObject& object = Authored();
    auto& spinner = object.AddComponent<Spinner>();
    spinner.degreesPerSecond = -400.0f;
    spinner.Play();
    Run(1.0);
    // One second at -400 degrees per second is a full turn and 40 more backwards, which is stored
    // as 360 - 40 = 320.
    EXPECT_NEAR(spinner.angle(), 320.0f, 0.1f);
    ExpectNear(object.transform().forward(), ForwardAfter(-40.0f, platform::math::kForward), 1e-3f);
}

// The phase is a fraction of the period: 0.25 starts the swing a quarter of the way in, at full
// amplitude. 4.5 s is two and a quarter periods of 2 s, which again gives 30 degrees.
TEST_F(MotionTest, SwingReachesItsAmplitudeAQuarterPeriodInAndReturnsThroughRest) {
    struct Case {
        float phase;
        double seconds;
        float degrees;
    };
    // Period 2 s, amplitude 30 degrees.
    const Case cases[] = {{0.0f, 0.5, 30.0f},  {0.0f, 1.0, 0.0f},    {0.0f, 1.5, -30.0f},
                          {0.25f, 0.0, 30.0f}, {0.25f, 1.0, -30.0f}, {0.0f, 4.5, 30.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "phase " << c.phase << ", after " << c.seconds << " s");
        platform::GameObject& object = Authored();
        auto& swing = object.AddComponent<Swing>();
        swing.axis = {0.0f, 0.0f, 1.0f};
        swing.amplitudeDegrees = 30.0f;
        swing.period = 2.0f;
        swing.phase = c.phase;
        swing.Play();
        Run(c.seconds);
        // Run(0.0) steps no frame, so the case with zero seconds depends on this one.
        engine.Frame(0.0);  // poses the object even after no time at all
        EXPECT_NEAR(swing.angle(), c.degrees, 0.05f);
        ExpectNear(object.transform().forward(), ForwardAfter(c.degrees, {0.0f, 0.0f, 1.0f}), 1e-3f);
        engine.Destroy(object);
    }
}

TEST_F(MotionTest, BobMovesBothWaysAroundTheAuthoredPositionAndHoldsWhenStopped) {
    platform::GameObject& object = Authored();
    auto& bob = object.AddComponent<Bob>();
    bob.offset = {0.0f, 0.5f, 0.0f};
    bob.period = 2.0f;
    Run(0.5);
    ExpectNear(object.transform().localPosition(), kRestPosition);

    bob.Play();
    Run(0.5);
    // A quarter of the 2 s period takes it the whole offset up; one more second, half a period,
    // takes it equally far below the authored position.
    ExpectNear(object.transform().localPosition(), kRestPosition + Vector3(0.0f, 0.5f, 0.0f), 1e-3f);
    Run(1.0);
    ExpectNear(object.transform().localPosition(), kRestPosition - Vector3(0.0f, 0.5f, 0.0f), 1e-3f);
    bob.Stop();
    Run(0.5);
    ExpectNear(object.transform().localPosition(), kRestPosition - Vector3(0.0f, 0.5f, 0.0f), 1e-3f);
}

// One second in the air and one of rest make a leap every 2 s. The span is centred on the authored
// position, so 6 units run from -3 to +3. At 0.5 s it is at the top, at 1.5 s it rests at the far
// end, at 2.5 s it is halfway back, and 4.5 s repeats 0.5 s.
TEST_F(MotionTest, LeapArcsAcrossRestsAndLeapsBackFacingItsWay) {
    platform::GameObject& object = engine.CreateObject("Shark");
    object.transform().SetLocalPosition(kRestPosition);
    auto& leap = object.AddComponent<Leap>();
    leap.span = 6.0f;
    leap.height = 2.0f;
    leap.duration = 1.0f;
    leap.pause = 1.0f;
    // Posed at the first leap's start before it plays.
    ExpectNear(object.transform().localPosition(), kRestPosition + Vector3(-3.0f, 0.0f, 0.0f));
    leap.Play();

    struct Case {
        double at;
        Vector3 offset;
        Vector3 look;  // where the object's +x points
    };
    // A parabola of height h over a span s starts with slope 4h / s, here 8 / 6. That gives a
    // cosine of 0.6 and a sine of 0.8, so a landed object points along (0.6, -0.8) and keeps that
    // look while it rests.
    const float rise = std::atan(4.0f * 2.0f / 6.0f);  // the slope at take-off
    const Case cases[] = {
        {0.5, {0.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {1.5, {3.0f, 0.0f, 0.0f}, {std::cos(rise), -std::sin(rise), 0.0f}},
        {2.5, {0.0f, 2.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
        {3.5, {-3.0f, 0.0f, 0.0f}, {-std::cos(rise), -std::sin(rise), 0.0f}},
        {4.5, {0.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
    };
    double now = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at " << c.at << " s");
        // The same object plays through all the cases, so they must stay sorted by time.
        Run(c.at - now);
        now = c.at;
        ExpectNear(object.transform().localPosition(), kRestPosition + c.offset, 0.05f);
        ExpectNear(object.transform().right(), c.look, 0.02f);
    }
}

// Idle until "Block", then one pass of a one-second "Jump" and back to idle.
std::shared_ptr<const platform::AnimatorController> JumpController() {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->AddClip(platform::AnimationClip("Idle", 1.0f, true));
    controller->AddClip(platform::AnimationClip("Jump", 1.0f, false));
    controller->AddParameter("Block", platform::AnimatorController::ParameterType::Trigger);
    controller->AddState(0, {.name = "Idle", .clip = "Idle"});
    controller->AddState(0, {.name = "Jump", .clip = "Jump"});
    controller->AddTransition(0, {.from = "Idle", .to = "Jump", .conditions = {{.parameter = "Block"}}});
    // An exit time of 1 is one full pass of the clip; with no condition attached, the return needs
    // no second trigger.
    controller->AddTransition(0, {.from = "Jump", .to = "Idle", .exitTime = 1.0f});
    return controller;
}

TEST_F(MotionTest, JumpPoseRisesOnlyWhileTheJumpClipPlays) {
    platform::GameObject& root = engine.CreateObject("Figure");
    auto& animator = root.AddComponent<platform::Animator>(JumpController());
    platform::GameObject& body = engine.CreateObject("Body", &root.transform());
    body.transform().SetLocalPosition(kRestPosition);
    // The pose sits on the child and the animator on the root, so the reference has to be assigned
    // by hand.
    auto& pose = body.AddComponent<JumpPose>();
    pose.animator = animator;
    pose.height = 1.2f;

    Run(0.5);
    ExpectNear(body.transform().localPosition(), kRestPosition);
    animator.SetTrigger("Block");
    Run(0.5);
    EXPECT_NEAR(body.transform().localPosition().y, kRestPosition.y + 1.2f, 0.01f);
    Run(0.25);
    // The rise is a parabola over the clip: at three quarters it is 4 * 1.2 * 0.75 * 0.25 = 0.9.
    // The body falls at 2.4 units per second there, so one frame is worth 0.024, hence a wider
    // tolerance than at the top.
    EXPECT_NEAR(body.transform().localPosition().y, kRestPosition.y + 0.9f, 0.03f);
    Run(0.5);
    // 1.25 s after the trigger the one-second jump is over, and the body must be exactly back at
    // its authored place.
    ExpectNear(body.transform().localPosition(), kRestPosition);
}

}  // namespace
}  // namespace VALMOR::Obstacles::Motion
