#include "platform/animation/RigJointFollower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/RigPoser.h"
#include "platform/engine/Engine.h"

namespace platform {
namespace {

// A character whose arm is lifted by a one-second clip and then held, with a hand on the arm's end.
class RigJointFollowerTest : public ::testing::Test {
protected:
    RigJointFollowerTest() {
        auto rig = std::make_shared<CharacterRig>();
        rig->AddJoint("Root", "", {0.0f, 1.0f, 0.0f}, {0.0f, 0.2f, 0.0f});
        rig->AddJoint("Arm", "Root", {0.0f, 0.5f, 0.0f}, {0.0f, -0.5f, 0.0f});
        RigClip lift("Lift", false);
        lift.Key(0.0f, {{"Arm", {0, 0, 0}}}).Key(1.0f, {{"Arm", {-90, 0, 0}}});
        rig->AddClip(lift);
        auto controller = std::make_shared<AnimatorController>();
        controller->AddClip(AnimationClip("Lift", 1.0f, false));
        controller->AddState(0, {.name = "Lift", .clip = "Lift"});
        character.AddComponent<Animator>(controller);
        poser = &character.AddComponent<RigPoser>(rig);
        hand.transform().SetParent(&character.transform());
        follower = &hand.AddComponent<RigJointFollower>();
        follower->poser = Ref<RigPoser>(poser);
        follower->joint = "Arm";
        follower->alongBone = 1.0f;
    }

    Engine engine;
    GameObject& character = engine.CreateObject("character");
    GameObject& hand = engine.CreateObject("hand");
    RigPoser* poser = nullptr;
    RigJointFollower* follower = nullptr;
};

TEST_F(RigJointFollowerTest, AHeldPoseMovesNothingUntilSomethingChanges) {
    for (int i = 0; i < 12; ++i) engine.Frame(0.1);  // the clip has ended: its last pose is held
    const Vector3 held = hand.transform().localPosition();
    EXPECT_NEAR(held.y, 1.5f, 1e-4f);
    EXPECT_NEAR(std::abs(held.z), 0.5f, 1e-4f) << "the arm lifted level";
    const std::uint64_t poses = poser->poseChanges();
    const std::uint64_t moves = hand.transform().changeCount();
    for (int i = 0; i < 5; ++i) engine.Frame(0.1);
    EXPECT_EQ(poser->poseChanges(), poses);
    EXPECT_EQ(hand.transform().changeCount(), moves) << "a held pose leaves the hand alone";

    // Moved by something else, the hand is put back on the joint the same frame.
    hand.transform().SetLocalPosition({3, 3, 3});
    engine.Frame(0.1);
    EXPECT_EQ(hand.transform().localPosition(), held);
    // A new place along the bone, and the pose played again, move it.
    follower->alongBone = 0.0f;
    engine.Frame(0.1);
    EXPECT_NEAR(hand.transform().localPosition().y, 1.5f, 1e-4f);
    EXPECT_NEAR(hand.transform().localPosition().z, 0.0f, 1e-4f);
    follower->alongBone = 1.0f;
    character.GetComponent<Animator>()->Play("Lift");
    engine.Frame(0.1);
    EXPECT_GT(poser->poseChanges(), poses);
    EXPECT_LT(hand.transform().localPosition().y, held.y - 0.1f) << "the arm hangs lower early in the lift";
}

}  // namespace
}  // namespace platform
