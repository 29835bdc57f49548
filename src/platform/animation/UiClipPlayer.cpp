#include "platform/animation/UiClipPlayer.h"

#include "platform/animation/Animator.h"

namespace platform {

void UiClipPlayer::LateUpdate() {
    const Animator* animator = GetComponent<Animator>();
    if (!animator || !clips_) return;
    const Animator::LayerSample sample = animator->Sample(0);
    if (!sample.clip) return;
    for (const UiClip& clip : *clips_) {
        if (clip.name() != sample.clip->name()) continue;
        if (target_.scale) {
            if (const auto v = clip.ScaleAt(sample.clipTime)) target_.scale(*v);
        }
        if (target_.alpha) {
            if (const auto v = clip.AlphaAt(sample.clipTime)) target_.alpha(*v);
        }
        if (target_.anchoredPosition) {
            if (const auto v = clip.AnchoredPositionAt(sample.clipTime)) target_.anchoredPosition(*v);
        }
        if (clipListener_) clipListener_(clip);
        return;
    }
}

}  // namespace platform
