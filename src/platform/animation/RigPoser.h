#pragma once

#include <memory>

#include "platform/animation/CharacterRig.h"
#include "platform/animation/RigPose.h"
#include "platform/scene/Component.h"

namespace platform {

// Keeps the pose of a character for drawing: each LateUpdate (after the frame's animation) it poses
// its rig from layer 0 of the Animator on the same object. Without a rig or an animator the pose is
// the rest pose.
class RigPoser final : public Component {
public:
    RigPoser() = default;
    explicit RigPoser(std::shared_ptr<const CharacterRig> rig) : rig_(std::move(rig)) {}

    const std::shared_ptr<const CharacterRig>& rig() const { return rig_; }
    const RigPose& pose() const { return pose_; }
    // Each joint's model-space matrix for pose(), computed with it.
    const CharacterRig::ModelMatrices& modelMatrices() const { return matrices_; }

protected:
    void LateUpdate() override;

private:
    std::shared_ptr<const CharacterRig> rig_;
    RigPose pose_;
    CharacterRig::ModelMatrices matrices_{};
};

}  // namespace platform
