#pragma once

#include <memory>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/UiClip.h"
#include "platform/math/Math.h"

namespace content {

// Authored UI animations: a controller for the element's Animator and the clips for its UiClipPlayer.
class UiAnimations {
public:
    struct Kit {
        std::shared_ptr<const platform::AnimatorController> controller;
        std::shared_ptr<const std::vector<platform::UiClip>> clips;
    };

    // The result strip at anchored position `place` (pixels): "Hidden" (default: transparent, `drop`
    // pixels above its place), "ShowVictory" (falls into place with a small bounce while fading in,
    // 0.6 s) and "ShowLose" (rises into place from `drop` below, 0.8 s); states played directly.
    static Kit ResultStrip(platform::Vector2 place, float drop);
    // A button: "Hidden" (default: scale 0, transparent) and "ShowButton" (pops past full size and
    // settles at 1 while fading in, 0.45 s); states played directly.
    static Kit ButtonPop();
    // A hint that breathes: "Pulse" (default, looping every 1.2 s), scale 1 to 1.08, alpha 0.75 to 1.
    static Kit PulsingHint();
    // A step's dot: "Idle" (default), "Current" (pops to 1.3 and breathes there), "NormalShot" and
    // "ClearShot" (settle at full size, the clean one with a bounce); the triggers "ToggleCurrent"
    // (from Idle) and "ToggleNormalShot" and "ToggleClearShot" (from Current) move between them.
    static Kit StepDot();
};

}  // namespace content
