/*
 * Samples the animator's layer 0, finds the UiClip with the same name and passes its channel
 * values to the target's setters. The match is remembered until the animator's clip changes, so
 * the search by name runs once per change.
 */
#include "platform/animation/UiClipPlayer.h"

#include "platform/animation/Animator.h"

namespace platform {

void UiClipPlayer::LateUpdate() {
    if (!animator_) animator_ = Ref<Animator>(GetComponent<Animator>());
    const Animator* animator = animator_.get();
    if (!animator || !clips_) return;
    const Animator::LayerSample sample = animator->Sample(0);
    if (!sample.clip) return;
    if (sample.clip == appliedClip_ && sample.clipTime == appliedTime_) return;
    if (sample.clip != appliedClip_) {
        appliedUiClip_ = nullptr;
        for (const UiClip& clip : *clips_) {
            if (clip.name() == sample.clip->name()) {
                // Points into the shared vector that clips_ keeps alive. The first of several
                // clips with one name wins.
                appliedUiClip_ = &clip;
                break;
            }
        }
    }
    // Recorded even when no UiClip matched, so a state without one is not searched for again each
    // frame.
    appliedClip_ = sample.clip;
    appliedTime_ = sample.clipTime;
    if (const UiClip* found = appliedUiClip_) {
        const UiClip& clip = *found;
        if (target_.scale) {
            if (const auto v = clip.ScaleAt(sample.clipTime)) target_.scale(*v);
        }
        if (target_.alpha) {
            if (const auto v = clip.AlphaAt(sample.clipTime)) target_.alpha(*v);
        }
        if (target_.anchoredPosition) {
            if (const auto v = clip.AnchoredPositionAt(sample.clipTime)) target_.anchoredPosition(*v);
        }
        // Called after the setters, so the listener runs with this frame's values already applied.
        if (clipListener_) clipListener_(clip);
    }
}

}  // namespace platform
