/*
 * Builds a two-joint rig with two key-frame clips and checks the way from a clip to joint
 * positions. Evaluate turns a clip and a time, or an animator's sample, into a RigPose of joint
 * angles in degrees and a root offset; ComputeModelMatrices turns that pose into a matrix per
 * joint. Building errors must throw std::invalid_argument with the culprit named.
 */
#include "platform/animation/CharacterRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

// A root one metre up with an arm hanging from it, and a clip that lifts the arm while the root sinks.
CharacterRig ArmRig() {
    CharacterRig rig;
    rig.AddJoint("Root", "", {0.0f, 1.0f, 0.0f}, {0.0f, 0.2f, 0.0f});
    rig.AddJoint("Arm", "Root", {0.0f, 0.5f, 0.0f}, {0.0f, -0.5f, 0.0f});
    RigClip lift("Lift", false);
    lift.Key(0.0f, {{"Arm", {0, 0, 0}}}).Key(0.5f, {{"Arm", {-90, 0, 0}}}).Key(1.0f, {{"Arm", {-180, 0, 0}}});
    lift.RootKey(0.0f, {0, 0, 0}).RootKey(1.0f, {0, -0.2f, 0});
    // Joints come before clips, since AddClip refuses a clip with keys for a joint that is not
    // there.
    rig.AddClip(lift);
    RigClip wave("Wave", true);
    wave.Key(0.0f, {{"Arm", {0, 0, 10}}}).Key(0.5f, {{"Arm", {0, 0, 50}}}).Key(1.0f, {{"Arm", {0, 0, 10}}});
    rig.AddClip(wave);
    return rig;
}

TEST(CharacterRigTest, BuildingErrorsNameWhatIsWrong) {
    struct Case {
        std::function<void(CharacterRig&)> build;
        const char* message;
    };
    const Case cases[] = {
        {[](auto& r) { r.AddJoint("Root", "", {}, {}); }, "joint 'Root' added twice"},
        {[](auto& r) { r.AddJoint("Hand", "Wrist", {}, {}); }, "joint 'Hand': no parent joint 'Wrist'"},
        {[](auto& r) { r.AddClip(RigClip("Lift", false)); }, "clip 'Lift' added twice"},
        {[](auto& r) {
             r.AddClip(RigClip("Kick", false).Key(0, {{"Leg", {}}}));
         },
         "clip 'Kick': no joint 'Leg'"},
        {[](auto& r) { (void)r.JointAngles(RigPose{}, "Tail"); }, "no joint 'Tail'"},
        {[](auto& r) {
             // Two joints exist already, so the limit of 16 is passed when the fifteenth bone is
             // added, before the loop ends.
             for (int i = 0; i < RigPose::kMaxJoints; ++i)
                 r.AddJoint("Bone" + std::to_string(i), "Root", {}, {});
         },
         "more than 16 joints"},
    };
    for (const Case& c : cases) {
        CharacterRig rig = ArmRig();
        try {
            c.build(rig);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    CharacterRig empty;
    EXPECT_THROW(empty.AddJoint("Root", "Ground", {}, {}), std::invalid_argument) << "the root has no parent";
}

TEST(CharacterRigTest, EvaluatesKeyPosesAndHoldsUnkeyedJointsAtRest) {
    const CharacterRig rig = ArmRig();
    RigPose pose;
    rig.Evaluate("Lift", 0.5f, pose);
    EXPECT_NEAR(rig.JointAngles(pose, "Arm").x, -90.0f, 1e-4f);
    EXPECT_NEAR(pose.rootOffset.y, -0.1f, 1e-6f) << "half-way down a two-key ease";
    EXPECT_EQ(rig.JointAngles(pose, "Root"), Vector3(0.0f)) << "no key names the root's rotation";
    rig.Evaluate("Lift", 1.0f, pose);
    EXPECT_NEAR(pose.angles[1].x, -180.0f, 1e-4f);
    // The pose still holds the -180 of the call before, so this also checks that Evaluate
    // overwrites old values.
    rig.Evaluate("Unknown", 0.5f, pose);
    EXPECT_EQ(pose.angles[1], Vector3(0.0f)) << "a clip the rig has no keys for is the rest pose";
    EXPECT_EQ(pose.rootOffset, Vector3(0.0f));
}

TEST(CharacterRigTest, AnAnimatorSampleMixesTheStateBeingLeft) {
    const CharacterRig rig = ArmRig();
    // These clips carry no keys; the rig finds its own by their names.
    const AnimationClip lift("Lift", 1.0f, false);
    const AnimationClip wave("Wave", 1.0f, true);
    // weight is the share of the clip being entered: Wave at 0.5 counts for a quarter and Lift at
    // its end for three quarters, which gives x = 0.75 * -180 = -135 and z = 0.25 * 50 = 12.5.
    Animator::LayerSample sample{
        .clip = &wave, .clipTime = 0.5f, .fromClip = &lift, .fromClipTime = 1.0f, .weight = 0.25f};
    RigPose pose;
    rig.Evaluate(sample, pose);
    EXPECT_NEAR(pose.angles[1].x, 0.75f * -180.0f, 1e-3f);
    EXPECT_NEAR(pose.angles[1].z, 0.25f * 50.0f, 1e-3f);
    EXPECT_NEAR(pose.rootOffset.y, 0.75f * -0.2f, 1e-5f);
    rig.Evaluate(Animator::LayerSample{}, pose);
    EXPECT_EQ(pose.angles[1], Vector3(0.0f)) << "nothing playing: rest";
}

TEST(CharacterRigTest, ModelMatricesChainParentsWithTheRootOffset) {
    const CharacterRig rig = ArmRig();
    RigPose pose;
    pose.rootOffset = {0.0f, -0.2f, 0.0f};
    pose.angles[0] = {0.0f, 0.0f, 90.0f};   // the root rolls: its +y turns to -x
    pose.angles[1] = {-90.0f, 0.0f, 0.0f};  // the arm swings forward
    CharacterRig::ModelMatrices m;
    rig.ComputeModelMatrices(pose, m);
    // The root ends up at 1.0 - 0.2 = 0.8 on y. Its roll turns the arm's offset of 0.5 along y to
    // -x, so the shoulder is at x = -0.5. The arm's -90 about x brings the bone end from -0.5 on y
    // to +0.5 on z, which the roll about z leaves alone.
    const Vector3 root = Vector3(m[0] * Vector4(0, 0, 0, 1));
    const Vector3 shoulder = Vector3(m[1] * Vector4(0, 0, 0, 1));
    const Vector3 hand = Vector3(m[1] * Vector4(rig.joints()[1].boneEnd, 1.0f));
    EXPECT_NEAR(glm::distance(root, Vector3(0.0f, 0.8f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(shoulder, Vector3(-0.5f, 0.8f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(hand, Vector3(-0.5f, 0.8f, 0.5f)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace platform
