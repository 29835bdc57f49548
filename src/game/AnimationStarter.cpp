/*
 * Forwards one parameterless call to the animator as its configured trigger, or logs an error when
 * no animator is set.
 */
#include "game/AnimationStarter.h"

#include "platform/animation/Animator.h"
#include "platform/log/Log.h"

namespace VALMOR {

void AnimationStarter::StartAnimation() {
    if (!animator) {
        platform::Log::Error("AnimationStarter: no animator to start \"" + TriggerName + "\" on");
        return;
    }
    animator->SetTrigger(TriggerName);
}

}  // namespace VALMOR
