#include "platform/animation/RigPoser.h"

#include "platform/animation/Animator.h"

namespace platform {

void RigPoser::LateUpdate() {
    const Animator* animator = GetComponent<Animator>();
    if (!rig_ || !animator) {
        pose_ = RigPose{};
        matrices_.fill(Matrix4(1.0f));
        return;
    }
    rig_->Evaluate(animator->Sample(0), pose_);
    rig_->ComputeModelMatrices(pose_, matrices_);
}

}  // namespace platform
