#pragma once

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
// matrices once a frame for all its followers.
class RigJointFollower final : public Component {
public:
    Ref<RigPoser> poser;
    std::string joint;
    float alongBone = 0.0f;

protected:
    void LateUpdate() override;
};

}  // namespace platform
