/*
 * Checks how a throw is aimed, previewed and launched. Power picks a target between a near and a
 * far point and also sets the speed; from the two comes a launch velocity, which both the preview
 * line and the real throw use. Tests mostly go through Ready, Aim and Release in that order, then
 * step frames until the throw clip lets the ball go. Results are read from the journal and from
 * the throw count, direction and speed kept by the ball manager.
 */
#include "game/PlayerSystems/PlayerThrow.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/LevelServices/BallisticSolver.h"
#include "game/PlayerSystems/PlayerCharacterFixture.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/ExpectNear.h"

namespace VALMOR::PlayerSystems {
namespace {

using platform::Vector3;
using platform::testing::ExpectNear;
using testing::Journal;

class PlayerThrowTest : public testing::PlayerCharacterFixture {
protected:
    // The character exists before each test body runs, so tests tune the thrower's public fields
    // afterwards and the thrower has to read them live.
    void SetUp() override {
        Build();
        thrower->OnStartedThrow.Subscribe([this] { journal.push_back("throw started"); });
    }

    // Height of the launch `v` from `from` when it has covered the horizontal distance to `to`.
    float HeightOverTarget(const Vector3& from, const Vector3& v, const Vector3& to) {
        const float horizontal = glm::length(Vector3{to.x - from.x, 0, to.z - from.z});
        // Horizontal speed is constant in flight, so distance over speed gives the time. The
        // launch must not be vertical, or this divides by zero.
        const float t = horizontal / glm::length(Vector3{v.x, 0, v.z});
        // Gravity's y is negative here, so its term is added.
        return from.y + v.y * t + 0.5f * engine.physics().gravity().y * t * t;
    }
    Vector3 BallPos() const { return ball->transform().position(); }
};

TEST_F(PlayerThrowTest, ThePowerAimsFromTheMiddleOfTheStepToAMetrePastTheAimPoint) {
    struct Case {
        Vector3 character;
        Vector3 aimPoint;
        float power;
        Vector3 target;
    };
    // Power 0 is halfway from character to aim point and power 1 is 1 m past the aim. From z 0 to
    // 8 that is 4 to 9, so 0.5 gives 6.5; from z 1 to 7 it is 4 to 8, so 0.25 gives 5.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 3, 8}, 0.0f, {0, 3, 4}},
        {{0, 0, 0}, {0, 3, 8}, 0.5f, {0, 3, 6.5f}},
        {{0, 0, 0}, {0, 3, 8}, 1.0f, {0, 3, 9}},
        // Off the centre line and further along: the target stays on x = 0, at the aim's height.
        {{2, 0, 1}, {0, 4, 7}, 0.25f, {0, 4, 5}},
    };
    thrower->speedA = 12.0f;  // every case within reach
    Ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("power {} from z {} to z {}", c.power, c.character.z, c.aimPoint.z));
        root->transform().SetPosition(c.character);
        aim->transform().SetPosition(c.aimPoint);
        Aim(c.power);
        ExpectNear(thrower->GetTargetForThrowPower(), c.target);
        const Vector3 v = thrower->GetThrowDirection();
        // The returned vector is a full velocity whose length is the speed, not a unit direction.
        EXPECT_NEAR(glm::length(v), 12.0f, 1e-3f);
        EXPECT_NEAR(HeightOverTarget(BallPos(), v, c.target), c.target.y, 1e-3f) << "the launch reaches it";
    }
}

TEST_F(PlayerThrowTest, SpeedBlendsTheExtraByPowerAndScalesByTheBallsDistance) {
    struct Case {
        bool useCurve;
        float power;
        float speed;
    };
    // Character at z 0, ball 2 m ahead of it, aim at z 8: step distance 8, ball distance 6. The extra
    // is 4 at 8 m (3.5 at 6 m); the factor 1 at 6 m (1.5 at 8 m), so each curve must take its own.
    thrower->speedA = 6.0f;
    // At 8 m the extra is 2 + 3 * 4/6 = 4, so with a base of 6 and a factor of 1, power 0.5 gives
    // 6 + 0.5 * 4 = 8.
    thrower->extraSpeedOverDistanceKoef = platform::Curve::Linear(4, 2, 10, 5);
    thrower->speedOverDistanceKoef = platform::Curve::Linear(4, 0.5f, 8, 1.5f);
    ball->transform().SetLocalPosition({0, 0, 2});
    const std::vector<Case> cases = {
        {false, 0.0f, 6}, {false, 0.5f, 8}, {false, 1.0f, 10}, {true, 0.5f, 8}, {true, 1.0f, 10},
    };
    Ready();
    for (const Case& c : cases) {
        // The curved rows expect the same speeds as the straight ones, so they hold only for a
        // curve that passes through 0.5 at 0.5 and 1 at 1.
        thrower->useCurve = c.useCurve;
        Aim(c.power);
        EXPECT_NEAR(thrower->GetThrowSmoothedSpeed(), c.speed, 1e-4f)
            << "power " << c.power << (c.useCurve ? ", curve" : ", no curve");
    }
    // Depends on the loop's last case leaving the power at 1; a row added after it would change
    // the expected 7.5.
    thrower->speedOverDistanceKoef = platform::Curve::Linear(4, 0.5f, 8, 1.0f);
    EXPECT_NEAR(thrower->GetThrowSmoothedSpeed(), 7.5f, 1e-4f) << "power 1: 10 m/s by the factor 0.75 at 6 m";
}

TEST_F(PlayerThrowTest, TheBallLeavesAtTheClipsReleaseOnTheSteeperArcFromWhereTheBallIsThen) {
    Ready();
    Aim(0.75f);
    journal.clear();
    Release();
    EXPECT_EQ(journal, (Journal{"throw started"}));
    EXPECT_FALSE(input->InputAllowed()) << "input off as the throw starts";
    EXPECT_EQ(thrower->TotalThrows(), 1);
    EXPECT_EQ(animator->CurrentStateName(), "Throw");

    // The hand moves on before the release: the launch is worked out at the release.
    ball->transform().SetLocalPosition({0, 0.4f, 0.2f});
    // 0.3 * 0.8 s is 0.24 s, or 14.4 frames, and Release has already used one, which leaves about
    // 13.4.
    const int frames = FramesUntil([this] { return balls->throws > 0; });
    // The release sits at 0.3 of the 0.8 s clip, entered in the frame of the touch end.
    EXPECT_NEAR(frames * kFrame, 0.24 - kFrame, 1.5 * kFrame);
    EXPECT_EQ(journal, (Journal{"throw started", "ball thrown at 11.00 m/s"}));

    // Solved again from where the ball and target are now, so neither may have moved since the
    // launch. Asserting two solutions makes sure both vectors are filled before they are compared.
    Vector3 flat;
    Vector3 steep;
    ASSERT_EQ(LevelServices::BallisticSolver::solve_ballistic_arc(
                  BallPos(), 11.0f, thrower->GetTargetForThrowPower(), 9.81f, flat, steep),
              2);
    ExpectNear(balls->lastDir, steep);
    EXPECT_GT(steep.y, flat.y);

    // A full second outlasts the 0.8 s clip, so a repeated launch would show and the animator has
    // time to return to Idle.
    Frames(60);
    EXPECT_EQ(journal.size(), 2u) << "one launch per throw";
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(PlayerThrowTest, AReleaseBelowTheMinimumEasesThePowerBackAndPlaysTheReadyIdle) {
    struct Case {
        float power;
        bool throws;
    };
    // 0.5 itself already throws. The weak release has to run first, because the throw count
    // carries over and would no longer be 0 after a real throw.
    for (const Case& c : {Case{0.49f, false}, Case{0.5f, true}}) {
        SCOPED_TRACE(fmt::format("power {}", c.power));
        Ready();
        Aim(c.power);
        journal.clear();
        Release();
        EXPECT_EQ(thrower->TotalThrows() == 1, c.throws);
        if (c.throws) continue;
        EXPECT_TRUE(journal.empty());
        EXPECT_TRUE(input->InputAllowed()) << "aiming stays on";
        EXPECT_TRUE(line->enabled());
        // The return is made in the release frame; its time runs from the next frame on.
        Frames(15);
        // Half of the 0.5 s return has passed. A linear return from 0.49 to 0.2 would stand at
        // 0.345 now, so a pose below 0.3 shows the easing.
        EXPECT_GT(SwingPose(), 0.2f);
        EXPECT_LT(SwingPose(), 0.3f) << "the swing follows the power on its way back, eased out";
        // After 29 of 30 frames the pose has all but arrived, yet the state must still be Swing;
        // only the 30th brings the ready idle.
        Frames(14);
        EXPECT_NEAR(SwingPose(), 0.2f, 1e-3f);
        EXPECT_EQ(animator->CurrentStateName(), "Swing");
        Frame();
        EXPECT_EQ(animator->CurrentStateName(), "ThrowIdle") << "at 0.5 s";
    }
}

TEST_F(PlayerThrowTest, ANewDragDuringTheReturnTakesOver) {
    Ready();
    Aim(0.3f);
    Release();
    // Only 5 of the return's 30 frames have run, so the new drag lands in the middle of it.
    Frames(5);
    Aim(0.8f);
    EXPECT_FLOAT_EQ(SwingPose(), 0.8f);
    // Twice the length of the return, so one that was still alive would have pulled the pose back
    // to 0.2 by now.
    Frames(60);
    EXPECT_FLOAT_EQ(SwingPose(), 0.8f) << "the return was killed, not completed";
    EXPECT_EQ(animator->CurrentStateName(), "Swing") << "no ready idle from a killed return";
    Release();
    EXPECT_EQ(thrower->TotalThrows(), 1);
}

TEST_F(PlayerThrowTest, ThePreviewFollowsTheLaunchAndFadesByPowerOnlyWhileAiming) {
    // With this straight curve alpha equals power, so aiming at 0.6 must put 0.6 on the first key;
    // the second is expected at half of that.
    thrower->throwToTrajectoryAlpha = platform::Curve::Linear(0, 0, 1, 1);

    // Ready has not been called yet, so the power moves while the character is not aiming.
    Aim(0.6f);
    Frames(3);
    EXPECT_FALSE(line->enabled()) << "not aiming: hidden whatever the input does";
    Release();

    Ready();
    Aim(0.6f);
    Frame();
    ASSERT_TRUE(line->enabled());
    ASSERT_EQ(line->positionCount(), 15u);
    const Vector3 from = BallPos();
    const Vector3 v = thrower->GetThrowDirection();
    const auto points = line->positions();
    EXPECT_NEAR(points.front().z, from.z + 0.1f, 1e-4f) << "0.1 m beyond the ball";
    EXPECT_NEAR(points.back().z, 8.0f - 0.3f, 1e-4f) << "0.3 m short of the aim point";
    // The helper uses only the point's x and z, so its y is compared with an independently
    // computed height.
    for (const Vector3& p : points) EXPECT_NEAR(p.y, HeightOverTarget(from, v, p), 1e-3f) << "at z " << p.z;
    EXPECT_NEAR(line->colorGradient().alphaKeys()[0].alpha, 0.6f, 1e-5f);
    EXPECT_NEAR(line->colorGradient().alphaKeys()[1].alpha, 0.3f, 1e-5f);

    Release();
    Frame();
    EXPECT_FALSE(line->enabled()) << "hidden once the throw starts";
}

TEST_F(PlayerThrowTest, ATargetOutOfReachKeepsTheLastPreviewAndThrowsWithNoVelocity) {
    thrower->useCurve = false;
    Ready();
    Aim(0.7f);
    Frame();
    // Copied into a vector so that the comparison below is against the old points and not whatever
    // the line holds by then.
    const std::vector<Vector3> before(line->positions().begin(), line->positions().end());

    // At 1 m/s a ball on level ground carries about v²/g = 0.1 m, far short of a target metres
    // away, so no arc exists.
    thrower->speedA = 1.0f;
    Aim(0.9f);
    Frame();
    EXPECT_TRUE(line->enabled());
    EXPECT_EQ(std::vector<Vector3>(line->positions().begin(), line->positions().end()), before)
        << "not refreshed";

    Release();
    // The ball manager is still called for a throw without a solution: it gets a zero direction
    // along with the unchanged speed.
    ASSERT_GE(FramesUntil([this] { return balls->throws > 0; }), 0);
    EXPECT_EQ(thrower->TotalThrows(), 1) << "counted all the same";
    EXPECT_EQ(balls->lastDir, Vector3(0.0f));
    EXPECT_FLOAT_EQ(balls->lastSpeed, 1.0f);
}

}  // namespace
}  // namespace VALMOR::PlayerSystems
