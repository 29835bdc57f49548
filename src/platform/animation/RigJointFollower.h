#pragma once

#include <cstdint>
#include <string>

#include "platform/animation/CharacterRig.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {

class RigPoser;

// Puts its object where a joint of a posed character is: a body part drawn on the joint, or something
// held in the hand. Its object is a child of the poser's object; each LateUpdate (after the poser's,
// so make the poser first) it takes the joint's model-space pose as its local position and rotation,
// moved along the bone by `alongBone` (0 the joint, 1 the bone's end). The poser computes the joints'
// matrices once a frame for all its followers; while they and its own transform stay as they were, a
// follower does nothing.
class RigJointFollower final : public Component {
public:
    Ref<RigPoser> poser;
    std::string joint;
    float alongBone = 0.0f;

protected:
    void LateUpdate() override;

private:
    // What was applied last: from which poser, pose, joint and place along the bone, and the result.
    const RigPoser* appliedPoser_ = nullptr;
    std::uint64_t appliedPose_ = 0;
    std::string appliedJoint_;
    int jointIndex_ = -1;
    float appliedAlong_ = 0.0f;
    Vector3 appliedPosition_{0.0f};
    Quaternion appliedRotation_ = math::Identity();
};

}  // namespace platform
