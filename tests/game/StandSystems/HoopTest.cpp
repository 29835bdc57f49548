/*
 * Drives a hoop frame by frame on a real engine and checks its stretching motion and its break-up.
 * Build makes the object tree and fills the component's fields, a test may then set the motion
 * fields, and the first engine frame starts the motion from them, so settings come before it.
 * Height and Forward turn the offsets of the moved groups back into lengths that compare directly
 * with the hoop's settings. The break-up tests call Explode and then let engine time pass,
 * watching active flags, velocities and scales.
 */
#include "game/StandSystems/Hoop.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/routines/Routines.h"
#include "platform/scene/Transform.h"
#include "platform/tweens/Tweens.h"

namespace VALMOR::StandSystems {
namespace {

using platform::Vector3;

constexpr double kFrame = 1.0 / 60.0;
// Both sizes are lengths at scale 1, so a part's scale is its wanted length over its size: a
// height of 1.5 gives 1.5 / 2 = 0.75.
constexpr float kUpSize = 2.0f;
constexpr float kForwardSize = 0.5f;
constexpr float kPartMass = 2.0f;

// A hoop as stand templates author it: intact post and arm with colliders, their broken
// counterparts inactive until the break, and loose kinematic pieces under the broken group.
class HoopTest : public ::testing::Test {
protected:
    // No frame runs here, so a test can still change the hoop's fields before the motion begins.
    // With a count of 0 the list of pieces stays empty.
    void Build(int brokenPartCount) {
        root = &engine.CreateObject("Hoop");
        root->transform().SetPosition({0.0f, 0.0f, 10.0f});
        intact = &engine.CreateObject("Intact", &root->transform());
        broken = &engine.CreateObject("Broken", &root->transform());
        broken->SetActive(false);
        upPart = &engine.CreateObject("UpPart", &intact->transform());
        upPartBroken = &engine.CreateObject("UpPartBroken", &broken->transform());
        upGroup = &engine.CreateObject("UpGroup", &root->transform());
        forwardPart = &engine.CreateObject("ForwardPart", &upGroup->transform());
        forwardGroup = &engine.CreateObject("ForwardGroup", &upGroup->transform());
        ring = &engine.CreateObject("Ring", &forwardGroup->transform());
        // The ring sits at the arm's tip, toward -z, and is nested in both groups, so its world
        // position follows the height and the forward motion.
        ring->transform().SetLocalPosition({0.0f, 0.0f, -kForwardSize});
        postCollider = &upPart->AddComponent<platform::BoxCollider>();

        hoop = &root->AddComponent<Hoop>();
        hoop->UpPart = upPart;
        hoop->UpPartBroken = upPartBroken;
        hoop->UpSize = kUpSize;
        hoop->UpGroup = upGroup;
        hoop->ForwardPart = forwardPart;
        hoop->ForwardSize = kForwardSize;
        hoop->ForwardGroup = forwardGroup;
        hoop->turnOnWhenBreaking = {broken};
        hoop->turnOffWhenBreaking = {intact};
        hoop->collidersToDisable = {postCollider};
        for (int i = 0; i < brokenPartCount; ++i) {
            // Spread out so that the pieces never touch one another.
            platform::GameObject& part = engine.CreateObject("Piece", &broken->transform());
            // With 10 pieces the index offset runs from -5 to 4, so x runs from -7.5 to 6. The
            // spacing of 1.5 clears the 0.2 boxes, and the farthest piece is still within the
            // radius of 10 that the velocity test works with.
            part.transform().SetLocalPosition(
                {1.5f * static_cast<float>(i - brokenPartCount / 2), 1.0f, 0.0f});
            part.AddComponent<platform::BoxCollider>().SetSize(Vector3(0.2f));
            auto& body = part.AddComponent<platform::Rigidbody>();
            // Kinematic pieces hold their places until the break-up releases them.
            body.SetKinematic(true);
            body.SetMass(kPartMass);
            // Only the break-up's forces act, so its pull can be measured.
            body.SetUseGravity(false);
            hoop->brokenParts.push_back(&body);
        }
    }

    void Seconds(double seconds) {
        // Rounds to whole frames, so 0.3 s is 18 frames. Truncating could drop a frame when the
        // quotient lands just below a whole number.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) engine.Frame(kFrame);
    }

    // An offset of 0 is the authored height of 2; a height of 1 puts the group at y = -1.
    float Height() const { return upGroup->transform().localPosition().y + kUpSize; }
    // The arm grows toward -z, hence the reversed sign: a length of 0.3 puts the group at z = 0.2.
    float Forward() const { return kForwardSize - forwardGroup->transform().localPosition().z; }

    platform::Engine engine;
    platform::GameObject* root = nullptr;
    platform::GameObject* intact = nullptr;
    platform::GameObject* broken = nullptr;
    platform::GameObject* upPart = nullptr;
    platform::GameObject* upPartBroken = nullptr;
    platform::GameObject* upGroup = nullptr;
    platform::GameObject* forwardPart = nullptr;
    platform::GameObject* forwardGroup = nullptr;
    platform::GameObject* ring = nullptr;
    platform::BoxCollider* postCollider = nullptr;
    Hoop* hoop = nullptr;
};

// Reference curve worked out apart from the engine's ease: two mirrored parabolas that meet at
// 0.5, so 0.25 gives 0.125 and 0.75 gives 0.875.
float InOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
}

TEST_F(HoopTest, DefaultsAreTheAuthoredMotionSettings) {
    // Built outside an engine, so nothing but the field defaults is seen.
    const Hoop fresh;
    EXPECT_FALSE(fresh.moveUpDown);
    EXPECT_FALSE(fresh.moveForward);
    EXPECT_EQ(fresh.heightMoveDuration, 1.0f);
    EXPECT_EQ(fresh.heightFrom, 1.0f);
    EXPECT_EQ(fresh.heightTo, 1.5f);
    EXPECT_EQ(fresh.forwardMoveDuration, 1.0f);
    EXPECT_EQ(fresh.forwardFrom, 0.3f);
    EXPECT_EQ(fresh.forwardTo, 0.8f);
    EXPECT_EQ(fresh.moveEaseType, platform::Ease::InOutQuad);
}

TEST_F(HoopTest, WithoutMotionKeepsItsAuthoredPose) {
    Build(0);
    // A scale other than 1 shows that the hoop does not write to the part at all: even resetting
    // it to 1 would fail the exact comparison.
    upPart->transform().SetLocalScale({1.0f, 1.2f, 1.0f});
    Seconds(3.0);
    EXPECT_EQ(upPart->transform().localScale(), Vector3(1.0f, 1.2f, 1.0f));
    EXPECT_EQ(upGroup->transform().localPosition(), Vector3(0.0f));
    EXPECT_EQ(forwardGroup->transform().localPosition(), Vector3(0.0f));
}

// The height sweeps 1 -> 1.5 in a second and back, endlessly; the forward motion runs on its own
// duration alongside it.
TEST_F(HoopTest, StretchesUpDownAndForwardBackEndlessly) {
    Build(0);
    hoop->moveUpDown = true;
    hoop->moveForward = true;
    // Height now has a cycle of 2 s and forward one of 4 s, so at 1.25 s the height is already
    // returning while the arm still goes out.
    hoop->forwardMoveDuration = 2.0f;

    struct Sample {
        double time;
        float heightProgress;   // 0 at heightFrom, 1 at heightTo
        float forwardProgress;  // 0 at forwardFrom, 1 at forwardTo
    };
    // At 20.75 s both cycles are 0.75 s in. The height is at 0.75 of its sweep and the arm at 0.75
    // / 2 = 0.375, which makes the lengths 1.4375 and about 0.441.
    const std::vector<Sample> samples = {
        {0.25, InOutQuad(0.25f), InOutQuad(0.125f)},
        {0.5, 0.5f, InOutQuad(0.25f)},
        {1.0, 1.0f, 0.5f},
        {1.25, InOutQuad(0.75f), InOutQuad(0.625f)},
        {2.0, 0.0f, 1.0f},
        {2.5, 0.5f, InOutQuad(0.75f)},
        {4.0, 0.0f, 0.0f},
        {20.75, InOutQuad(0.75f), InOutQuad(0.375f)},
    };
    // The motion starts in the first frame, from its start; its time runs from there.
    engine.Frame(0.25);
    EXPECT_NEAR(Height(), 1.0f, 1e-4f);
    EXPECT_NEAR(Forward(), 0.3f, 1e-4f);
    double now = 0.0;
    for (const Sample& sample : samples) {
        // The starting frame is not counted in now. Steps of 0.25 are exact in binary, so the sum
        // does not drift over the 83 frames to the last sample.
        while (now + 1e-9 < sample.time) {
            engine.Frame(0.25);
            now += 0.25;
        }
        const float height = 1.0f + 0.5f * sample.heightProgress;
        const float forward = 0.3f + 0.5f * sample.forwardProgress;
        EXPECT_NEAR(Height(), height, 1e-4f) << "at " << sample.time << " s";
        EXPECT_NEAR(upPart->transform().localScale().y, height / kUpSize, 1e-4f);
        // The broken post is stretched along with the intact one while its group is still
        // inactive, so the two match when the break swaps them.
        EXPECT_NEAR(upPartBroken->transform().localScale().y, height / kUpSize, 1e-4f);
        EXPECT_EQ(upPart->transform().localScale().x, 1.0f);
        EXPECT_NEAR(Forward(), forward, 1e-4f) << "at " << sample.time << " s";
        EXPECT_NEAR(forwardPart->transform().localScale().z, forward / kForwardSize, 1e-4f);
        EXPECT_EQ(forwardPart->transform().localScale().y, 1.0f);
        EXPECT_EQ(upGroup->transform().localPosition().x, 0.0f);
        EXPECT_EQ(forwardGroup->transform().localPosition().y, 0.0f);
    }
}

TEST_F(HoopTest, HeightBelowZeroFromAnOvershootingEaseIsAppliedAsZero) {
    Build(0);
    hoop->UpPartBroken = nullptr;  // optional
    hoop->moveUpDown = true;
    hoop->heightFrom = 0.0f;
    hoop->heightTo = 1.0f;
    // InBack dips below its start before it rises, and the 30 frames cover the first half of the
    // one-second sweep, where the eased height is zero or less.
    hoop->moveEaseType = platform::Ease::InBack;
    float lowest = 1.0f;
    for (int i = 0; i < 30; ++i) {
        engine.Frame(kFrame);
        lowest = std::min(lowest, upPart->transform().localScale().y);
        // A post of no height must come with its group lowered by the full post size, or the arm
        // would float above it.
        if (upPart->transform().localScale().y == 0.0f) {
            EXPECT_EQ(upGroup->transform().localPosition(), Vector3(0.0f, -kUpSize, 0.0f));
        }
    }
    // An exact 0 proves two things: the floor was reached, and no negative scale was ever applied.
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_EQ(upPartBroken->transform().localScale(), Vector3(1.0f)) << "left alone when unassigned";
}

TEST_F(HoopTest, ExplodeFreezesTheMotionAndSwapsIntactForBrokenPieces) {
    Build(1);
    hoop->moveUpDown = true;
    hoop->moveForward = true;
    Seconds(0.3);
    const Vector3 up = upGroup->transform().localPosition();
    const Vector3 forward = forwardGroup->transform().localPosition();
    // Without this guard a hoop that had never moved would pass the freeze check below.
    ASSERT_NE(up, Vector3(0.0f));

    hoop->Explode(ring->transform().position());
    EXPECT_FALSE(intact->activeSelf());
    EXPECT_TRUE(broken->activeSelf());
    EXPECT_FALSE(postCollider->enabled());
    EXPECT_FALSE(hoop->brokenParts[0]->isKinematic());
    // Stays short of the 1.8 s after which the hoop goes inactive, so it is the stopped motion
    // that keeps the pose.
    Seconds(1.0);
    EXPECT_EQ(upGroup->transform().localPosition(), up);
    EXPECT_EQ(forwardGroup->transform().localPosition(), forward);
}

// The only forces are the break-up's: a piece's velocity right after it is the
// explosion impulse (linear falloff, centre lowered for the direction) plus its random push,
// over its mass; from then on the extra 15 N pull down.
TEST_F(HoopTest, PiecesAreBlownFromBelowTheRingAndPulledDownHarder) {
    Build(10);
    Seconds(0.1);
    // Seeded right before Explode, so the engine's generator and the test's twin start level; a
    // draw in between would shift the expected pushes.
    engine.random().Seed(77);
    platform::Random draws(77);
    const Vector3 ringPos = ring->transform().position();
    const Vector3 centre = ringPos + Vector3(0.0f, -1.5f, -1.0f);
    hoop->Explode(ringPos);

    std::vector<Vector3> expected;
    for (const auto& part : hoop->brokenParts) {
        const Vector3 p = part->transform().position();
        const Vector3 away = glm::normalize(p - (centre - Vector3(0.0f, 2.0f, 0.0f)));
        // The falloff uses the distance to the real centre, the direction a point 2 lower. Piece 5
        // at (0, 1, 10) is 2.92 from the centre at (0, -1.5, 8.5): the falloff is 0.71 and the
        // impulse 5.7, or 2.8 m/s at a mass of 2.
        const float falloff = 1.0f - glm::length(p - centre) / 10.0f;
        ASSERT_GT(falloff, 0.0f) << "within the radius";
        const Vector3 explosion = away * (8.0f * falloff);
        const float x = draws.Range(-3.0f, 3.0f);
        const float z = draws.Range(-3.0f, 3.0f);
        // Three more draws belong to each piece. Their values are not needed here, but skipping
        // them would put the twin out of step from the second piece on.
        for (int i = 0; i < 3; ++i) draws.Range(-2.0f, 2.0f);
        // A z draw within 3 either way plus 3 lies between 0 and 6, so the random push does not
        // work toward -z.
        expected.push_back((explosion + Vector3(x, 0.0f, z + 3.0f)) / kPartMass);
        EXPECT_GT(explosion.y, 0.0f) << "lifted";
    }

    // One frame as long as a fixed step, so the velocities hold the impulses plus a single step of
    // the pull.
    engine.Frame(platform::Time::kFixedDeltaTime);
    const float pullPerStep = -15.0f / kPartMass * platform::Time::kFixedDeltaTime;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Vector3 v = hoop->brokenParts[i]->velocity();
        EXPECT_NEAR(v.x, expected[i].x, 1e-3f) << "piece " << i;
        EXPECT_NEAR(v.y, expected[i].y + pullPerStep, 1e-3f) << "piece " << i;
        EXPECT_NEAR(v.z, expected[i].z, 1e-3f) << "piece " << i;
        EXPECT_GT(glm::length(hoop->brokenParts[i]->angularVelocity()), 0.0f);
        if (i > 0) {
            EXPECT_NE(v, hoop->brokenParts[i - 1]->velocity());
            EXPECT_NE(hoop->brokenParts[i]->angularVelocity(), hoop->brokenParts[i - 1]->angularVelocity());
        }
    }

    const float before = hoop->brokenParts[0]->velocity().y;
    for (int i = 0; i < 25; ++i) engine.Frame(platform::Time::kFixedDeltaTime);
    // With gravity off, the vertical speed changes by the same amount in each step, so 25 steps
    // add 25 times the pull.
    EXPECT_NEAR(hoop->brokenParts[0]->velocity().y - before, 25 * pullPerStep, 1e-3f);
}

TEST_F(HoopTest, PiecesShrinkAndTheHoopGoesInactiveAfterOnePointEightSeconds) {
    Build(2);
    Seconds(0.1);
    hoop->Explode(ring->transform().position());
    platform::Transform& piece = hoop->brokenParts[0]->transform();

    Seconds(1.45);
    EXPECT_EQ(piece.localScale(), Vector3(1.0f)) << "not before 1.5 s";
    Seconds(0.2);
    EXPECT_LT(piece.localScale().x, 1.0f);
    EXPECT_GT(piece.localScale().x, 0.1f);
    EXPECT_TRUE(root->activeSelf());
    const float falling = hoop->brokenParts[0]->velocity().y;
    // The extra frame carries the clock past 1.8 s whatever the rounding: 87, 12 and 10 frames
    // make 109, about 1.82 s.
    Seconds(0.15 + kFrame);
    EXPECT_FALSE(root->activeSelf());
    // The hoop is switched off, not destroyed, so its pieces can still be read.
    EXPECT_NEAR(piece.localScale().x, 0.1f, 1e-5f);
    EXPECT_NEAR(piece.localScale().z, 0.1f, 1e-5f);
    EXPECT_LT(hoop->brokenParts[0]->velocity().y, falling);

    // The stand keeps the inactive hoop; its routine and sequence are over.
    Seconds(1.0);
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

TEST_F(HoopTest, EmptyListsMakeTheBreakUpOnlyDeactivateTheHoop) {
    Build(0);
    hoop->turnOnWhenBreaking.clear();
    hoop->turnOffWhenBreaking.clear();
    hoop->collidersToDisable.clear();
    hoop->Explode(Vector3(0.0f));
    EXPECT_TRUE(intact->activeSelf());
    EXPECT_FALSE(broken->activeSelf());
    EXPECT_TRUE(postCollider->enabled());
    // The delay holds without pieces too: the hoop is still active after 105 frames and inactive
    // after 111, about 1.85 s.
    Seconds(1.75);
    EXPECT_TRUE(root->activeSelf());
    Seconds(0.1);
    EXPECT_FALSE(root->activeSelf());
}

}  // namespace
}  // namespace VALMOR::StandSystems
