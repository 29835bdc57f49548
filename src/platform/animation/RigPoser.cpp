/*
 * Turns the animator's layer 0 sample into a pose and joint matrices, and counts the changes so
 * that readers know when to copy them. The last sample posed decides whether a frame needs work.
 */
#include "platform/animation/RigPoser.h"

#include "platform/animation/Animator.h"

namespace platform {

namespace {

bool SameSample(const Animator::LayerSample& a, const Animator::LayerSample& b) {
    return a.clip == b.clip && a.clipTime == b.clipTime && a.fromClip == b.fromClip &&
           a.fromClipTime == b.fromClipTime && a.weight == b.weight;
}

}  // namespace

void RigPoser::Rest() {
    // Counts on leaving a posed state, and once at the very start; further frames at rest add
    // nothing.
    if (posed_ || poseChanges_ == 0) ++poseChanges_;
    posed_ = false;
    pose_ = RigPose{};
    matrices_.fill(Matrix4(1.0f));
}

void RigPoser::LateUpdate() {
    if (!animator_) animator_ = Ref<Animator>(GetComponent<Animator>());
    const Animator* animator = animator_.get();
    if (!rig_ || !animator) {
        Rest();
        return;
    }
    const Animator::LayerSample sample = animator->Sample(0);
    if (posed_ && SameSample(sample, posedSample_)) return;
    posed_ = true;
    posedSample_ = sample;
    rig_->Evaluate(sample, pose_);
    // Reads the pose just written, so it must follow Evaluate.
    rig_->ComputeModelMatrices(pose_, matrices_);
    ++poseChanges_;
}

}  // namespace platform
