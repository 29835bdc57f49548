/*
 * Passes calls on through the shared life, whose pointer the tween's destructor clears; with no
 * tween, queries answer false.
 */
#include "platform/tweens/TweenHandle.h"

namespace platform {

bool TweenHandle::IsActive() const {
    const Tween* tween = get();
    return tween && tween->IsActive();
}

bool TweenHandle::IsPlaying() const {
    const Tween* tween = get();
    return tween && tween->IsPlaying();
}

void TweenHandle::Kill(bool complete) const {
    if (Tween* tween = get()) tween->Kill(complete);
}

}  // namespace platform
