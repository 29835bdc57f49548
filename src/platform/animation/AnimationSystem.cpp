/*
 * Keeps the list of enabled animators and advances them once per Animate call. Handlers run by an
 * animator may call Add or Remove in the middle of the loop, so slots keep their positions until
 * it ends.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"

namespace platform {

void AnimationSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) {
        animators_.push_back(&animator);
    }
}

void AnimationSystem::Remove(Animator& animator) {
    const auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    // Erasing now would shift later animators down and make the loop skip one.
    if (updating_) {
        *it = nullptr;
        holes_ = true;
    } else {
        animators_.erase(it);
    }
}

std::size_t AnimationSystem::animatorCount() const {
    return static_cast<std::size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](const Animator* a) { return a != nullptr; }));
}

void AnimationSystem::Animate(Engine& engine, float scaledDelta) {
    const float unscaledDelta = engine.time().unscaledDeltaTime;
    updating_ = true;
    // The count is fixed up front, so animators added during the loop wait for the next frame. One
    // removed and added again meanwhile gets a new slot at the end and waits as well.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = animators_[i];
        if (!animator || !animator->isActiveAndEnabled()) continue;
        animator->Advance(animator->updatesUnscaled() ? unscaledDelta : scaledDelta);
    }
    updating_ = false;
    if (holes_) {
        std::erase(animators_, nullptr);
        holes_ = false;
    }
}

}  // namespace platform
