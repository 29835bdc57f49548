/*
 * Recomputes the lift from the animator's sample each frame, so the object drops back to rest once
 * another clip plays or no animator is set.
 */
#include "game/Obstacles/Motion/JumpPose.h"

#include "platform/animation/Animator.h"
#include "platform/scene/Transform.h"

namespace VALMOR::Obstacles::Motion {

void JumpPose::Awake() {
    rest_ = transform().localPosition();
}

// After the animators have moved on this frame.
void JumpPose::LateUpdate() {
    float lift = 0.0f;
    if (const platform::Animator* playing = animator.get()) {
        const platform::Animator::LayerSample sample = playing->Sample();
        if (sample.clip && sample.clip->name() == clip) {
            const float u = sample.clipTime;
            // Zero at u = 0 and u = 1, full height at 0.5; u = 0.25 gives three quarters of it.
            lift = 4.0f * height * u * (1.0f - u);
        }
    }
    transform().SetLocalPosition(rest_ + platform::Vector3(0.0f, lift, 0.0f));
}

}  // namespace VALMOR::Obstacles::Motion
