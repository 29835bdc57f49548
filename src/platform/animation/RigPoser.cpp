#include "platform/animation/RigPoser.h"

#include "platform/animation/Animator.h"

namespace platform {

void RigPoser::LateUpdate() {
    const Animator* animator = GetComponent<Animator>();
    if (!rig_ || !animator) {
        pose_ = RigPose{};
        return;
    }
    rig_->Evaluate(animator->Sample(0), pose_);
}

}  // namespace platform
