#pragma once

#include "platform/scene/Component.h"

namespace platform {

class GameObject;

// Settings for the UI at and below this object. Groups on nested objects combine: the alphas
// multiply, and one group that is not interactable or does not block raycasts is enough to switch
// that off below it. A disabled group has no effect.
class CanvasGroup final : public Component {
public:
    // 0 (invisible) to 1 (opaque), multiplied into every Graphic's own colour alpha.
    float alpha = 1.0f;
    // False: Buttons below do not click.
    bool interactable = true;
    // False: Graphics below are not hit by pointers (touches go through to the game).
    bool blocksRaycasts = true;

    // The combined settings for `object`, from the groups on it and above it.
    static float CombinedAlpha(const GameObject& object);
    static bool CombinedInteractable(const GameObject& object);
    static bool CombinedBlocksRaycasts(const GameObject& object);
};

}  // namespace platform
