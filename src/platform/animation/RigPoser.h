#pragma once

#include <cstdint>
#include <memory>

#include "platform/animation/Animator.h"
#include "platform/animation/CharacterRig.h"
#include "platform/animation/RigPose.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {

// Keeps the pose of a character for drawing: each LateUpdate (after the frame's animation) it poses
// its rig from layer 0 of the Animator on the same object. Without a rig or an animator the pose is
// the rest pose. A frame whose animator sample is the one last posed changes nothing: a held pose costs
// no work, and poseChanges() does not grow.
class RigPoser final : public Component {
public:
    RigPoser() = default;
    explicit RigPoser(std::shared_ptr<const CharacterRig> rig) : rig_(std::move(rig)) {}

    const std::shared_ptr<const CharacterRig>& rig() const { return rig_; }
    const RigPose& pose() const { return pose_; }
    // Each joint's model-space matrix for pose(), computed with it.
    const CharacterRig::ModelMatrices& modelMatrices() const { return matrices_; }
    // Grows each time the pose and its matrices change: what followers check before they move.
    std::uint64_t poseChanges() const { return poseChanges_; }

protected:
    void LateUpdate() override;

private:
    void Rest();

    std::shared_ptr<const CharacterRig> rig_;
    RigPose pose_;
    CharacterRig::ModelMatrices matrices_{};
    std::uint64_t poseChanges_ = 0;
    Ref<Animator> animator_;  // looked up until found
    bool posed_ = false;      // pose_ is the pose of posedSample_
    Animator::LayerSample posedSample_;
};

}  // namespace platform
