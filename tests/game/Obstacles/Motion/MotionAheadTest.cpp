/*
 * Checks for four kinds of motion that the pose they foretell is the pose they later reach. A
 * typed test runs the same steps for each kind, while the Ahead specialisations supply its
 * settings and turn its own forecast into a full pose. The forecast is compared before playing,
 * across a change of clock speed, and after stopping.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "game/Obstacles/Motion/Bob.h"
#include "game/Obstacles/Motion/Leap.h"
#include "game/Obstacles/Motion/Spinner.h"
#include "game/Obstacles/Motion/Swing.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Pose.h"
#include "platform/scene/Transform.h"
#include "support/ExpectNear.h"

namespace VALMOR::Obstacles::Motion {
namespace {

using platform::Pose;
using platform::Transform;
using platform::testing::ExpectNear;

constexpr double kFrame = 1.0 / 60.0;

// How each motion is set up here and asked where it will be.
template <class T>
struct Ahead;

template <>
struct Ahead<Spinner> {
    static void Set(Spinner& spinner) {
        // Not of unit length, so forecast and update must also agree on how they treat such an
        // axis.
        spinner.axis = {1.0f, 1.0f, 0.0f};
        spinner.degreesPerSecond = 130.0f;
    }
    static Pose Of(const Spinner& spinner, const Transform& t, float seconds) {
        // A spinner foretells rotation only; the position is taken from the object as it stands.
        return {t.localPosition(), spinner.LocalRotationAfter(seconds)};
    }
};

template <>
struct Ahead<Swing> {
    static void Set(Swing& swing) {
        swing.amplitudeDegrees = 25.0f;
        swing.period = 1.7f;
        swing.phase = 0.3f;
    }
    static Pose Of(const Swing& swing, const Transform& t, float seconds) {
        return {t.localPosition(), swing.LocalRotationAfter(seconds)};
    }
};

template <>
struct Ahead<Bob> {
    static void Set(Bob& bob) {
        bob.offset = {0.2f, 0.5f, 0.0f};
        bob.period = 2.2f;
        bob.phase = 0.6f;
    }
    static Pose Of(const Bob& bob, const Transform& t, float seconds) {
        // The other way round: a bob foretells its position, and the rotation is the present one.
        return {bob.LocalPositionAfter(seconds), t.localRotation()};
    }
};

template <>
struct Ahead<Leap> {
    static void Set(Leap& leap) {
        leap.span = 5.0f;
        leap.height = 2.0f;
        leap.duration = 0.9f;
        leap.pause = 0.6f;
    }
    static Pose Of(const Leap& leap, const Transform&, float seconds) { return leap.LocalPoseAfter(seconds); }
};

void ExpectSamePose(const Transform& t, const Pose& pose) {
    ExpectNear(t.localPosition(), pose.position, 1e-3f);
    // A quaternion and its negative are the same rotation, so the dot product may come out as 1 or
    // -1.
    EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), pose.rotation)), 1.0f, 1e-5f);
}

template <class T>
class MotionAheadTest : public ::testing::Test {
protected:
    // Frames until `seconds` of game time have passed.
    void Play(double seconds) {
        // Measured on the scaled clock: at a scale of 0.3, half a second takes 100 frames instead
        // of 30. The small margin in the loop keeps rounding from adding a frame.
        const double end = engine.time().time + seconds;
        while (engine.time().time + 1e-9 < end) engine.Frame(kFrame);
    }
    platform::Engine engine;
};

using Motions = ::testing::Types<Spinner, Swing, Bob, Leap>;
TYPED_TEST_SUITE(MotionAheadTest, Motions);

// What a motion foretells is where its own updates take it, across a slowed clock too; still, it
// foretells no change.
TYPED_TEST(MotionAheadTest, ItsPoseAheadIsWherePlayingThatLongTakesIt) {
    platform::GameObject& object = this->engine.CreateObject("Moving");
    object.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    object.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    auto& motion = object.template AddComponent<TypeParam>();
    Ahead<TypeParam>::Set(motion);
    this->Play(0.2);
    ExpectSamePose(object.transform(), Ahead<TypeParam>::Of(motion, object.transform(), 1.0f));

    motion.Play();
    this->Play(0.4);
    // Looks 1.5 s ahead, the sum of the three half seconds played below. For the leap, with 0.9 s
    // in the air and 0.6 s of rest, that moment is 1.9 s in, 0.4 s into the leap back.
    const Pose foretold = Ahead<TypeParam>::Of(motion, object.transform(), 1.5f);
    this->Play(0.5);
    this->engine.time().timeScale = 0.3f;
    this->Play(0.5);
    this->engine.time().timeScale = 1.0f;
    this->Play(0.5);
    ExpectSamePose(object.transform(), foretold);

    motion.Stop();
    this->Play(0.2);
    ExpectSamePose(object.transform(), Ahead<TypeParam>::Of(motion, object.transform(), 1.0f));
}

}  // namespace
}  // namespace VALMOR::Obstacles::Motion
