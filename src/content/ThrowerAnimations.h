#pragma once

#include <memory>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/CharacterRig.h"

namespace content {

// The thrower character's authored animation: its controller and the rig that draws it.
//
// Controller, layer 0: states Idle (default), ThrowIdle (ready, ball at the chest), Swing (speed 0:
// posed by Play("Swing", 0, t), t = 0 wind-up start to 1 full draw), Throw (event AtThrow at the
// release), Jump (speed × float JumpSpeedK, default 1; event AtJumpStar where the feet leave the
// column at 0.25, landing at 0.75), Finish (looping celebration), Lose (slumps and holds). Triggers
// ThrowIdle, Throw, Jump, Finish and Lose lead from any state to the state of the same name; Throw and
// Jump return to Idle at their clips' end.
class ThrowerAnimations {
public:
    static std::shared_ptr<const platform::AnimatorController> CreateController();
    // Pelvis (root), Spine, Head, Left/RightShoulder, Left/RightElbow, Left/RightHip, Left/RightKnee;
    // standing 1.8 m tall, facing +z, feet at the origin.
    static std::shared_ptr<const platform::CharacterRig> CreateRig();
};

}  // namespace content
