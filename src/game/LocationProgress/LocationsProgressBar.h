#pragma once

#include <vector>

#include "game/LocationProgress/LevelLocationData.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tweens/TweenHandle.h"

namespace platform {
class CanvasGroup;
class Image;
}  // namespace platform
namespace Packages::UI::LocationsProgress::Scripts {
class LocationProgressPart;
}

namespace VALMOR::_6_Packages::LocationsProgressUI::Scripts {

// The pictures of the current and the next location over one part per level of the current
// location: passed, current (blinking until the bar is destroyed) and locked.
class LocationsProgressBar final : public platform::Component {
public:
    platform::Color32 completedColor;
    platform::Color32 currentColor;
    // The current part blinks between currentColor and this.
    platform::Color32 currentColorHighlighted;
    platform::Color32 lockedColor;
    // Seconds of one half of the blink.
    float blinkDuration = 0.5f;
    platform::Ref<platform::Image> currentLocationImage;
    platform::Ref<platform::Image> nextLocationImage;
    // In order; at least LocationPartsCount of them.
    std::vector<platform::Ref<Packages::UI::LocationsProgress::Scripts::LocationProgressPart>> parts;
    platform::Ref<platform::CanvasGroup> canvasGroup;

    void Setup(const LocationProgress::LevelLocationData& levelLocationData);
    // Fades the group's alpha from where it is now to 1 (show) or 0, replacing an unfinished fade.
    void ToggleShow(bool show, float fadeDuration);

private:
    void PaintCompletedParts();
    void PaintLockedParts();
    void PaintCurrentPart();

    int _currentStep = 0;
    platform::TweenHandle _fadeTween;
};

}  // namespace VALMOR::_6_Packages::LocationsProgressUI::Scripts
