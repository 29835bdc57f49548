/*
 * Runs the thrower's animator controller and rig on a bare engine and checks the states, events
 * and poses that result. Triggers or Play choose a state, engine frames advance it, and the
 * outcome is read from the animator's state name, the journal's frame numbers or the poser's
 * current pose. Some tests also evaluate clips directly on the rig, which gives a pose free of
 * blending to compare with the live one.
 */
#include "content/ThrowerAnimations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/EventJournal.h"
#include "platform/animation/RigPoser.h"
#include "platform/engine/Engine.h"

namespace platform {
namespace {

// Compares the three axes of each joint separately and returns the largest absolute difference.
// Angles are not wrapped, so 359 against 1 counts as 358, not 2.
float LargestAngleChange(const CharacterRig& rig, const RigPose& a, const RigPose& b) {
    float largest = 0.0f;
    for (std::size_t j = 0; j < rig.joints().size(); ++j) {
        const Vector3 d = glm::abs(a.angles[j] - b.angles[j]);
        largest = std::max({largest, d.x, d.y, d.z});
    }
    return largest;
}

// The hand is the far end of the elbow's bone. The end point is given w = 1 so that the joint's
// translation applies as well as its rotation.
Vector3 RightHand(const CharacterRig& rig, const RigPose& pose) {
    CharacterRig::ModelMatrices m;
    rig.ComputeModelMatrices(pose, m);
    const int elbow = rig.FindJoint("RightElbow");
    return Vector3(m[elbow] * Vector4(rig.joints()[elbow].boneEnd, 1.0f));
}

class ThrowerAnimationsTest : public ::testing::Test {
protected:
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) engine.Frame(seconds);
    }

    // Members are initialised in the order they are declared, and each one below uses an earlier
    // one: the object needs the engine, the components need the object, and rig refers to the rig
    // held by poser. Keep that order.
    Engine engine;
    GameObject& thrower = engine.CreateObject("thrower");
    EventJournal& journal = thrower.AddComponent<EventJournal>();
    Animator& animator = thrower.AddComponent<Animator>(content::ThrowerAnimations::CreateController());
    RigPoser& poser = thrower.AddComponent<RigPoser>(content::ThrowerAnimations::CreateRig());
    const CharacterRig& rig = *poser.rig();
};

TEST_F(ThrowerAnimationsTest, EachTriggerLeadsToItsState) {
    for (const char* trigger : {"ThrowIdle", "Throw", "Jump", "Finish", "Lose"}) {
        // Back to Idle first, so each trigger is tried from the same state and not from the one
        // the previous trigger led to.
        animator.Play("Idle");
        animator.SetTrigger(trigger);
        engine.Frame(1.0 / 60.0);
        EXPECT_EQ(animator.CurrentStateName(), trigger);
    }
    EXPECT_GT(animator.ClipLength("Jump"), 0.0f);
}

TEST_F(ThrowerAnimationsTest, ThrowReleasesOnceThenReturnsToIdle) {
    animator.SetTrigger("ThrowIdle");
    Frames(30, 1.0 / 60.0);
    animator.SetTrigger("Throw");
    const float length = animator.ClipLength("Throw");
    // Whole frames that cover the clip, plus five to get past its end: a 1.5 s clip gives 90 + 5 =
    // 95 frames.
    Frames(static_cast<int>(std::ceil(length * 60.0f)) + 5, 1.0 / 60.0);
    ASSERT_EQ(journal.FramesOf("AtThrow").size(), 1u);
    // The journal counts from the engine's first frame, so the 30 frames spent in ThrowIdle are
    // taken off to count from the trigger.
    const int release = journal.FramesOf("AtThrow")[0] - 30;
    EXPECT_GT(release, 1) << "the release comes after the draw";
    EXPECT_LT(release, length * 60.0f * 0.5f) << "and well before the follow-through ends";
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(ThrowerAnimationsTest, JumpSpeedFactorFitsTheJumpIntoItsDuration) {
    // A 2 s jump: the factor is the clip's length over the wanted duration.
    animator.SetFloat("JumpSpeedK", animator.ClipLength("Jump") / 2.0f);
    animator.SetTrigger("Jump");
    // 190 frames of 0.01 s stop at 1.9 s, just short of the end. The 20 further on reach 2.1 s, so
    // the return to Idle is pinned between the two.
    Frames(190, 0.01);
    ASSERT_EQ(journal.FramesOf("AtJumpStar").size(), 1u);
    EXPECT_EQ(journal.FramesOf("AtJumpStar")[0], 50) << "take-off a quarter into the jump, at 0.5 s";
    EXPECT_EQ(animator.CurrentStateName(), "Jump");
    Frames(20, 0.01);
    EXPECT_EQ(animator.CurrentStateName(), "Idle") << "the jump ends at 2 s";
}

TEST_F(ThrowerAnimationsTest, SwingPoseFollowsThePlayedTimeContinuouslyFromWindUpToFullDraw) {
    std::vector<RigPose> poses;
    for (int i = 0; i <= 50; ++i) {
        // Sets the time anew before each frame, in steps of 0.02. The sampled time must still
        // equal i / 50 after the frame, which shows that the frame itself does not advance the
        // swing.
        animator.Play("Swing", 0, i / 50.0f);
        engine.Frame(1.0 / 60.0);
        EXPECT_FLOAT_EQ(animator.Sample().clipTime, i / 50.0f) << "the swing is posed, not played";
        poses.push_back(poser.pose());
    }
    EXPECT_GT(LargestAngleChange(rig, poses.front(), poses.back()), 90.0f);
    const Vector3 windUp = RightHand(rig, poses.front());
    const Vector3 fullDraw = RightHand(rig, poses.back());
    EXPECT_GT(fullDraw.y, windUp.y) << "the ball goes up";
    EXPECT_LT(fullDraw.z, windUp.z - 0.3f) << "and back behind the head";
    const int shoulder = rig.FindJoint("RightShoulder");
    for (std::size_t i = 1; i < poses.size(); ++i) {
        EXPECT_LT(LargestAngleChange(rig, poses[i - 1], poses[i]), 6.0f) << "step " << i;
        // A falling x angle raises the arm, so no step may increase it beyond rounding.
        EXPECT_LE(poses[i].angles[shoulder].x, poses[i - 1].angles[shoulder].x + 1e-4f)
            << "the arm only rises";
    }
}

TEST_F(ThrowerAnimationsTest, ThrowBlendsOutOfTheSwingPose) {
    animator.Play("Swing", 0, 0.3f);
    engine.Frame(1.0 / 60.0);
    const RigPose swing = poser.pose();
    animator.SetTrigger("Throw");
    engine.Frame(1.0 / 60.0);
    RigPose throwStart;
    rig.Evaluate("Throw", 0.0f, throwStart);
    // The jump that a hard switch to the throw clip would show. The live pose after one frame must
    // have moved less than half of it: a cut of 60 allows under 30.
    const float cut = LargestAngleChange(rig, swing, throwStart);
    EXPECT_GT(cut, 40.0f) << "the throw clip starts from the full draw";
    EXPECT_LT(LargestAngleChange(rig, swing, poser.pose()), cut * 0.5f)
        << "the first frame stays near the swing";
}

TEST_F(ThrowerAnimationsTest, EveryClipIsPosedAndLoopsJoinUp) {
    RigPose rest;
    for (const AnimationClip& clip : animator.controller()->clips()) {
        RigPose start;
        RigPose middle;
        RigPose end;
        rig.Evaluate(clip.name(), 0.0f, start);
        rig.Evaluate(clip.name(), 0.5f, middle);
        rig.Evaluate(clip.name(), 1.0f, end);
        EXPECT_GT(LargestAngleChange(rig, rest, middle), 1.0f) << clip.name() << " has keys";
        // Only looping clips must end in the pose they start from, root offset included; the
        // others may finish elsewhere.
        if (clip.loop()) {
            EXPECT_LT(LargestAngleChange(rig, start, end), 1e-4f) << clip.name();
            EXPECT_NEAR(glm::distance(start.rootOffset, end.rootOffset), 0.0f, 1e-6f) << clip.name();
        }
    }
}

}  // namespace
}  // namespace platform
