#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/animation/UiClip.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {

class Animator;
class AnimationClip;

// Drives a UI element from the Animator on the same object: each LateUpdate (after the frame's
// animation) the UiClip named like the clip of the animator's current state on layer 0 is applied at
// that state's clip time through the target's setters. Setters left empty, channels the clip does not
// animate and states without a UiClip leave the element as it is; blends are not mixed, the current
// state's clip alone drives the element. A frame whose clip and clip time are those already applied sets
// nothing: a held or finished clip costs no work and moves nothing.
class UiClipPlayer final : public Component {
public:
    struct Target {
        std::function<void(float)> scale;  // uniform
        std::function<void(float)> alpha;
        std::function<void(Vector2)> anchoredPosition;
    };

    UiClipPlayer() = default;
    UiClipPlayer(std::shared_ptr<const std::vector<UiClip>> clips, Target target)
        : clips_(std::move(clips)), target_(std::move(target)) {}

    void SetTarget(Target target) { target_ = std::move(target); }
    // Told the clip applied in each frame, for what an element shows besides its channels (which of its
    // labels).
    void SetClipListener(std::function<void(const UiClip&)> listener) { clipListener_ = std::move(listener); }

protected:
    void LateUpdate() override;

private:
    std::shared_ptr<const std::vector<UiClip>> clips_;
    Target target_;
    std::function<void(const UiClip&)> clipListener_;
    Ref<Animator> animator_;  // looked up until found
    // What was applied last.
    const AnimationClip* appliedClip_ = nullptr;
    float appliedTime_ = 0.0f;
    const UiClip* appliedUiClip_ = nullptr;
};

}  // namespace platform
