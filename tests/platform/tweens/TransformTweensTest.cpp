/*
 * Plays the Transform shortcuts through a real Engine and reads the transform back between frames.
 * The fixture puts an object under a moved and turned parent, so a target taken in the wrong space
 * shows up as a wrong pose. The tests start a tween, step the engine with deltas that add up to
 * its duration, and check the pose on the way and at the end. Target rotations are compared by
 * angle, while jumps and punches must finish exactly on their resting pose.
 */
#include "platform/tweens/TransformTweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tweens/TweenHandle.h"

namespace platform {
namespace {

// Compares axis by axis: x, y and z may each be off by the tolerance, so this is not a limit on
// the distance between the points.
bool Near(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Vector3(tolerance)));
}

// Angle between two rotations, degrees.
float TurnDegrees(const Quaternion& a, const Quaternion& b) {
    // The dot product of unit quaternions is the cosine of half the angle between them. The
    // absolute value makes q and -q count as the same rotation, and the cap at 1 keeps rounding
    // from pushing acos out of its domain, which would give NaN.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class TransformTweensTest : public ::testing::Test {
protected:
    // Must stay the first member: the references below are initialized from it, in order of
    // declaration.
    Engine engine;
    Tweens& tweens = engine.tweens();
    GameObject& parent = engine.CreateObject("parent");
    GameObject& object = engine.CreateObject("object", &parent.transform());
    Transform& transform = object.transform();

    void SetUp() override {
        // A moved, turned parent tells world targets from local ones.
        parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
        parent.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        transform.SetLocalPosition({1.0f, 1.0f, 1.0f});
    }
    // With the default delta, ten frames make up one second, the duration of the shortcut tweens.
    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) engine.Frame(seconds);
    }
};

TEST_F(TransformTweensTest, ShortcutsReachTheirTargets) {
    struct Case {
        const char* name;
        // Puts the transform where the case needs it, then starts the tween. It runs after the
        // common reset in the loop, so a position set here wins.
        std::function<Tween&()> start;
        std::function<bool()> reached;
    };
    // Shared target of the rotation cases. Under a parent turned by 90 degrees, the same angles
    // mean different poses in world and local space.
    const Quaternion turned = math::Euler({30.0f, 45.0f, 0.0f});
    for (const Case& c : {
             Case{"Move",
                  [&]() -> Tween& {
                      return tween::Move(tweens, transform, {1, 2, 3}, 1);
                  },
                  [&] {
                      return Near(transform.position(), {1, 2, 3});
                  }},
             Case{"MoveY",
                  [&]() -> Tween& {
                      // Gives x and z values of their own, so the check also shows that a tween of
                      // y leaves them alone.
                      transform.SetPosition({4, 0, 6});
                      return tween::MoveY(tweens, transform, -20, 1);
                  },
                  [&] {
                      return Near(transform.position(), {4, -20, 6});
                  }},
             Case{"LocalMove",
                  [&]() -> Tween& {
                      return tween::LocalMove(tweens, transform, {1, 2, 3}, 1);
                  },
                  [&] {
                      return Near(transform.localPosition(), {1, 2, 3});
                  }},
             Case{"LocalMoveY",
                  [&]() -> Tween& {
                      transform.SetLocalPosition({4, 0, 6});
                      return tween::LocalMoveY(tweens, transform, 100, 1);
                  },
                  [&] {
                      return Near(transform.localPosition(), {4, 100, 6});
                  }},
             Case{"Scale",
                  [&]() -> Tween& {
                      return tween::Scale(tweens, transform, {1, 2, 3}, 1);
                  },
                  [&] { return transform.localScale() == Vector3(1, 2, 3); }},
             Case{"Scale uniform", [&]() -> Tween& { return tween::Scale(tweens, transform, 0.5f, 1); },
                  [&] { return transform.localScale() == Vector3(0.5f); }},
             Case{"Rotate",
                  [&]() -> Tween& {
                      return tween::Rotate(tweens, transform, {30, 45, 0}, 1);
                  },
                  [&] { return TurnDegrees(transform.rotation(), turned) < 1e-2f; }},
             Case{"LocalRotate",
                  [&]() -> Tween& {
                      return tween::LocalRotate(tweens, transform, {30, 45, 0}, 1);
                  },
                  [&] { return TurnDegrees(transform.localRotation(), turned) < 1e-2f; }},
             Case{"RotateQuaternion",
                  [&]() -> Tween& { return tween::RotateQuaternion(tweens, transform, turned, 1); },
                  [&] { return TurnDegrees(transform.rotation(), turned) < 1e-2f; }},
         }) {
        // The cases share one transform. Without the reset, RotateQuaternion would begin on the
        // rotation that Rotate aims at, and the half way check would fail.
        transform.SetLocalPosition({1, 1, 1});
        transform.SetLocalRotation(math::Identity());
        transform.SetLocalScale(Vector3(1.0f));
        // Keeps a handle instead of the reference, because the handle can still be asked once the
        // tween has ended.
        const TweenHandle handle = c.start();
        Frames(5);
        // Catches a shortcut that jumps to its target at once, which the final check alone would
        // let through.
        EXPECT_FALSE(c.reached()) << c.name << " half way";
        Frames(5);
        EXPECT_TRUE(c.reached()) << c.name;
        EXPECT_FALSE(handle.IsActive()) << c.name;
    }
}

TEST_F(TransformTweensTest, RotationGoesTheShortWayFromYaw350ToYaw10) {
    // Without a parent, world yaw is the object's own yaw.
    transform.SetParent(nullptr);
    transform.SetEulerAngles({0.0f, 350.0f, 0.0f});
    tween::Rotate(tweens, transform, {0.0f, 10.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    for (int frame = 1; frame <= 10; ++frame) {
        engine.Frame(0.1);
        // Folds the yaw into a signed angle around zero, so 352 reads as -8. The expected values
        // then form a straight line through the wrap: -8 after frame 1, 0 after frame 5 and 10
        // after frame 10, two degrees a frame.
        const float yaw = math::DeltaAngle(0.0f, transform.eulerAngles().y);
        EXPECT_NEAR(yaw, -10.0f + 2.0f * frame, 1e-2f) << "frame " << frame;
    }
}

TEST_F(TransformTweensTest, JumpLiftsByThePowerAtItsMiddleAndLandsOnTheEnd) {
    struct Case {
        int hops;
        float liftAtHalf;
        float liftAtQuarter;
    };
    // A hop is a parabola of height 2, so its lift is 2 * 4p(1 - p) at fraction p of the hop. One
    // hop gives 1.5 at p = 0.25 and 2 at p = 0.5. With two hops, a quarter of the time is the top
    // of the first (2) and half the time is the landing between them (0).
    for (const Case& c : {Case{1, 2.0f, 1.5f}, Case{2, 0.0f, 2.0f}}) {
        transform.SetParent(nullptr);
        transform.SetPosition({0.0f, 0.0f, 0.0f});
        // The end is higher than the start, so the rise of the straight way has to be taken off
        // before the hop can be measured.
        const Vector3 end{0.0f, 1.0f, 4.0f};
        tween::Jump(tweens, transform, end, 2.0f, c.hops, 1.0f);
        // The straight way follows the default ease: at time t it is at OutQuad(t) of the way.
        auto lift = [&](float t) { return transform.position().y - end.y * Evaluate(Ease::OutQuad, t); };
        engine.Frame(0.25);
        EXPECT_NEAR(lift(0.25f), c.liftAtQuarter, 1e-4f) << c.hops << " hops";
        engine.Frame(0.25);
        EXPECT_NEAR(lift(0.5f), c.liftAtHalf, 1e-4f) << c.hops << " hops";
        // OutQuad(0.5) is 0.75, so z is at 3. The way is eased but the hop runs on plain time:
        // eased, the one-hop lift at a quarter would be about 1.97 instead of 1.5.
        EXPECT_NEAR(transform.position().z, 4.0f * 0.75f, 1e-4f);
        engine.Frame(0.25);
        engine.Frame(0.25);
        EXPECT_EQ(transform.position(), end);
    }
}

TEST_F(TransformTweensTest, PunchSwingsBothWaysDecaysAndEndsOnTheStart) {
    struct Case {
        float elasticity;
        bool crosses;
    };
    // Full elasticity swings past the start to the other side; zero elasticity stays on the side
    // of the punch.
    for (const Case& c : {Case{1.0f, true}, Case{0.0f, false}}) {
        const Vector3 start{2.0f, 0.0f, 0.0f};
        transform.SetLocalPosition(start);
        tween::PunchPosition(tweens, transform, {1.0f, 0.0f, 0.0f}, 1.0f, 10, c.elasticity);
        float lowest = 0.0f;
        float highest = 0.0f;
        float earlySwing = 0.0f;
        float lateSwing = 0.0f;
        for (int frame = 1; frame <= 60; ++frame) {
            engine.Frame(1.0 / 60.0);
            const float offset = transform.localPosition().x - start.x;
            lowest = std::min(lowest, offset);
            highest = std::max(highest, offset);
            // Frames 1 to 12 feed earlySwing and frames 49 to 60 feed lateSwing. The frames
            // between have no window of their own and go into highest, by absolute size.
            float& window = frame <= 12 ? earlySwing : frame > 48 ? lateSwing : highest;
            window = std::max(window, std::abs(offset));
        }
        // The slack covers the sampling: a frame of 1/60 s need not fall exactly on the peak.
        EXPECT_NEAR(highest, 1.0f, 0.05f) << "the first swing goes the full punch";
        if (c.crosses) {
            EXPECT_LT(lowest, -0.5f) << "swings to the other side";
        } else {
            EXPECT_GE(lowest, 0.0f) << "no elasticity: never past the start";
        }
        EXPECT_LT(lateSwing, earlySwing * 0.3f) << "decays";
        // Exact equality: no remainder of the swing may stay behind, or repeated punches would
        // make an object drift.
        EXPECT_EQ(transform.localPosition(), start);
    }
}

TEST_F(TransformTweensTest, PunchRotationAndScaleReturnToTheStart) {
    const Quaternion rotation = math::Euler({0.0f, 30.0f, 0.0f});
    const Vector3 scale{1.0f, 2.0f, 1.0f};
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
    // Both punches run together on one transform, which also shows that they do not disturb each
    // other.
    tween::PunchRotation(tweens, transform, {-20.0f, 0.0f, 0.0f}, 0.5f, 10, 1.0f);
    tween::PunchScale(tweens, transform, Vector3(0.3f), 0.5f, 2, 1.0f);
    float tiltDown = 0.0f;
    float tiltUp = 0.0f;
    float largestScale = 0.0f;
    // Fine frames: ten swings in half a second.
    for (int frame = 1; frame <= 300; ++frame) {
        // 300 frames of 1/600 s make up the half second both punches last, so they have ended when
        // the loop does.
        engine.Frame(1.0 / 600.0);
        // Tilt about the object's own x axis, relative to where it started.
        const float tilt =
            math::DeltaAngle(0.0f, math::EulerAngles(glm::inverse(rotation) * transform.localRotation()).x);
        // The first swing goes to the punch angle, which is negative, so the full 20 degrees are
        // looked for in the minimum and the swing back in the maximum.
        tiltDown = std::min(tiltDown, tilt);
        tiltUp = std::max(tiltUp, tilt);
        largestScale = std::max(largestScale, transform.localScale().x);
    }
    EXPECT_NEAR(tiltDown, -20.0f, 1.0f);
    EXPECT_GT(tiltUp, 5.0f);
    // The punch adds to the start scale: x goes from 1 to 1.3 at its peak.
    EXPECT_NEAR(largestScale, 1.3f, 0.01f);
    EXPECT_EQ(transform.localRotation(), rotation);
    EXPECT_EQ(transform.localScale(), scale);
}

}  // namespace
}  // namespace platform
