/*
 * Supplies a character's animation in two matching halves: a controller with states, triggers,
 * lengths and events, and a rig with joints and key poses. Both take clip names and looping from
 * the same timing constants, and share the moments of release and take-off, so events and poses
 * stay together. Swing starts in the pose ThrowIdle starts with and ends in the one Throw starts
 * with, which keeps the hand-over between them smooth.
 */
#include "content/ThrowerAnimations.h"

#include "platform/animation/RigClip.h"

namespace content {

namespace {

using Type = platform::AnimatorController::ParameterType;

// A symmetric key pose, degrees: spine and head lean forward (+x nods down); shoulders swing the arm
// forward and up when negative (-90 points it forward, -180 up) and spread it sideways; elbows and
// hips flex forward when negative, knees bend back when positive. rootY lowers or raises the pelvis.
struct Stance {
    float spine, head, shoulder, spread, elbow, hip, knee, rootY;
};

void Key(platform::RigClip& clip, float t, const Stance& s) {
    clip.Key(t, {{"Spine", {s.spine, 0, 0}},
                 {"Head", {s.head, 0, 0}},
                 {"LeftShoulder", {s.shoulder, 0, -s.spread}},
                 {"RightShoulder", {s.shoulder, 0, s.spread}},
                 {"LeftElbow", {s.elbow, 0, 0}},
                 {"RightElbow", {s.elbow, 0, 0}},
                 {"LeftHip", {s.hip, 0, 0}},
                 {"RightHip", {s.hip, 0, 0}},
                 {"LeftKnee", {s.knee, 0, 0}},
                 {"RightKnee", {s.knee, 0, 0}}});
    clip.RootKey(t, {0.0f, s.rootY, 0.0f});
}

//                           spine head shoulder spread elbow  hip knee  rootY
constexpr Stance kStand{3, 0, -10, 6, -15, 0, 3, 0.0f};
constexpr Stance kReady{4, 0, -40, 10, -100, -10, 15, -0.03f};
constexpr Stance kFullDraw{-10, -12, -160, 12, -125, -30, 45, -0.11f};

// The length goes to the controller alone, name and loop flag to both halves. The states repeat
// the names as plain strings, so a rename has to be made there as well.
struct ClipTiming {
    const char* name;
    float seconds;
    bool loop;
};
constexpr ClipTiming kIdle{"Idle", 2.0f, true};
constexpr ClipTiming kThrowIdle{"ThrowIdle", 1.5f, true};
constexpr ClipTiming kSwing{"Swing", 1.0f, false};
constexpr ClipTiming kThrow{"Throw", 0.8f, false};
constexpr ClipTiming kJump{"Jump", 1.0f, false};
constexpr ClipTiming kFinish{"Finish", 1.6f, true};
constexpr ClipTiming kLose{"Lose", 1.2f, false};

// A fraction of the clip: 0.3 of the 0.8-second Throw is 0.24 s. The AtThrow event and the arm's
// release pose both use it, so they move together.
constexpr float kThrowRelease = 0.3f;
constexpr float kJumpTakeOff = 0.25f;

}  // namespace

std::shared_ptr<const platform::AnimatorController> ThrowerAnimations::CreateController() {
    auto c = std::make_shared<platform::AnimatorController>();
    for (const ClipTiming& t : {kIdle, kThrowIdle, kSwing, kFinish, kLose}) {
        c->AddClip(platform::AnimationClip(t.name, t.seconds, t.loop));
    }
    c->AddClip(
        platform::AnimationClip(kThrow.name, kThrow.seconds, kThrow.loop, {{kThrowRelease, "AtThrow", ""}}));
    c->AddClip(
        platform::AnimationClip(kJump.name, kJump.seconds, kJump.loop, {{kJumpTakeOff, "AtJumpStar", ""}}));

    for (const char* trigger : {"ThrowIdle", "Throw", "Jump", "Finish", "Lose"})
        c->AddParameter(trigger, Type::Trigger);
    c->AddParameter("JumpSpeedK", Type::Float, 1.0f);

    c->AddState(0, {.name = "Idle", .clip = "Idle"});
    c->AddState(0, {.name = "ThrowIdle", .clip = "ThrowIdle"});
    c->AddState(0, {.name = "Swing", .clip = "Swing", .speed = 0.0f});
    c->AddState(0, {.name = "Throw", .clip = "Throw"});
    c->AddState(0, {.name = "Jump", .clip = "Jump", .speedParameter = "JumpSpeedK"});
    c->AddState(0, {.name = "Finish", .clip = "Finish"});
    c->AddState(0, {.name = "Lose", .clip = "Lose"});

    struct Entry {
        const char* trigger;
        float blend;
    };
    for (const Entry& e : {Entry{"ThrowIdle", 0.15f}, Entry{"Throw", 0.08f}, Entry{"Jump", 0.1f},
                           Entry{"Finish", 0.2f}, Entry{"Lose", 0.2f}}) {
        // The trigger's name doubles as the target state's, so the two must stay spelled alike.
        c->AddTransition(0, {.to = e.trigger, .conditions = {{.parameter = e.trigger}}, .duration = e.blend});
    }
    // Exit time 1 waits for the clip's end. Throw and Jump both finish on kStand, the pose Idle
    // starts with, so the blend has little to hide.
    c->AddTransition(0, {.from = "Throw", .to = "Idle", .exitTime = 1.0f, .duration = 0.25f});
    c->AddTransition(0, {.from = "Jump", .to = "Idle", .exitTime = 1.0f, .duration = 0.15f});
    return c;
}

std::shared_ptr<const platform::CharacterRig> ThrowerAnimations::CreateRig() {
    auto rig = std::make_shared<platform::CharacterRig>();
    // Offsets are relative to the parent joint, and the last vector leads to the limb's end. Up
    // the body that gives 0.95 + 0.1 + 0.52 + 0.23 = 1.8 m.
    rig->AddJoint("Pelvis", "", {0.0f, 0.95f, 0.0f}, {0.0f, 0.1f, 0.0f});
    rig->AddJoint("Spine", "Pelvis", {0.0f, 0.1f, 0.0f}, {0.0f, 0.45f, 0.0f});
    rig->AddJoint("Head", "Spine", {0.0f, 0.52f, 0.0f}, {0.0f, 0.23f, 0.0f});
    rig->AddJoint("LeftShoulder", "Spine", {-0.2f, 0.42f, 0.0f}, {0.0f, -0.3f, 0.0f});
    rig->AddJoint("LeftElbow", "LeftShoulder", {0.0f, -0.3f, 0.0f}, {0.0f, -0.28f, 0.0f});
    rig->AddJoint("RightShoulder", "Spine", {0.2f, 0.42f, 0.0f}, {0.0f, -0.3f, 0.0f});
    rig->AddJoint("RightElbow", "RightShoulder", {0.0f, -0.3f, 0.0f}, {0.0f, -0.28f, 0.0f});
    rig->AddJoint("LeftHip", "Pelvis", {-0.1f, 0.0f, 0.0f}, {0.0f, -0.45f, 0.0f});
    rig->AddJoint("LeftKnee", "LeftHip", {0.0f, -0.45f, 0.0f}, {0.0f, -0.45f, 0.0f});
    rig->AddJoint("RightHip", "Pelvis", {0.1f, 0.0f, 0.0f}, {0.0f, -0.45f, 0.0f});
    rig->AddJoint("RightKnee", "RightHip", {0.0f, -0.45f, 0.0f}, {0.0f, -0.45f, 0.0f});

    //                                        spine head shoulder spread elbow  hip knee  rootY
    platform::RigClip idle(kIdle.name, kIdle.loop);
    // A looping clip repeats its first pose at 1.0 so that the wrap does not jump; ThrowIdle and
    // Finish do the same.
    Key(idle, 0.0f, kStand);
    Key(idle, 0.5f, Stance{5, -2, -4, 8, -20, -2, 5, -0.01f});
    Key(idle, 1.0f, kStand);
    rig->AddClip(idle);

    platform::RigClip ready(kThrowIdle.name, kThrowIdle.loop);
    Key(ready, 0.0f, kReady);
    Key(ready, 0.5f, Stance{6, 0, -42, 10, -104, -13, 19, -0.045f});
    Key(ready, 1.0f, kReady);
    rig->AddClip(ready);

    platform::RigClip swing(kSwing.name, kSwing.loop);
    Key(swing, 0.0f, kReady);
    Key(swing, 0.5f, Stance{-2, -5, -100, 10, -112, -20, 30, -0.07f});
    Key(swing, 1.0f, kFullDraw);
    rig->AddClip(swing);

    platform::RigClip toss(kThrow.name, kThrow.loop);
    Key(toss, 0.0f, kFullDraw);
    Key(toss, kThrowRelease, Stance{4, -6, -170, 8, -15, -5, 5, 0.03f});
    Key(toss, 0.55f, Stance{10, 0, -130, 8, -10, -5, 8, 0.0f});
    Key(toss, 1.0f, kStand);
    rig->AddClip(toss);

    platform::RigClip jump(kJump.name, kJump.loop);
    Key(jump, 0.0f, kStand);
    // The crouch before take-off. The root goes from -0.22 here to 0.02 at take-off and has no
    // sideways part, so the clip bends the body but holds no travel of the leap itself.
    Key(jump, 0.2f, Stance{25, -15, 40, 8, -10, -55, 80, -0.22f});
    Key(jump, kJumpTakeOff, Stance{5, 0, -120, 10, -20, -5, 5, 0.02f});
    Key(jump, 0.5f, Stance{10, 0, -100, 25, -40, -50, 70, 0.0f});
    Key(jump, 0.75f, Stance{18, 0, -60, 20, -30, -40, 55, -0.15f});
    Key(jump, 1.0f, kStand);
    rig->AddClip(jump);

    constexpr Stance kCheer{-6, -10, -165, 25, -10, -5, 8, 0.0f};
    constexpr Stance kCheerDip{-2, -6, -150, 30, -30, -20, 30, -0.08f};
    platform::RigClip finish(kFinish.name, kFinish.loop);
    Key(finish, 0.0f, kCheer);
    Key(finish, 0.25f, kCheerDip);
    Key(finish, 0.5f, Stance{-6, -12, -170, 25, -5, 0, 0, 0.05f});
    Key(finish, 0.75f, kCheerDip);
    Key(finish, 1.0f, kCheer);
    rig->AddClip(finish);

    platform::RigClip lose(kLose.name, kLose.loop);
    Key(lose, 0.0f, kStand);
    Key(lose, 0.4f, Stance{20, 25, -5, 3, -20, -10, 12, -0.03f});
    // The clip does not loop and its state has no transition back to Idle, so this slump stays
    // until a trigger takes over.
    Key(lose, 1.0f, Stance{28, 35, 0, 2, -10, -15, 18, -0.05f});
    rig->AddClip(lose);
    return rig;
}

}  // namespace content
