/*
 * Fills a progress bar from a level's location data: two pictures, then a colour for the parts
 * before, after and at the current step. Setup stores the step first because the three paint
 * methods read it from the shared field. Showing and hiding is separate and works on the canvas
 * group's alpha.
 */
#include "game/LocationProgress/LocationsProgressBar.h"

#include "game/LocationProgress/LocationProgressPart.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tweens/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace VALMOR::_6_Packages::LocationsProgressUI::Scripts {

namespace {
constexpr float kBlinkScale = 1.2f;
}

void LocationsProgressBar::Setup(const LocationProgress::LevelLocationData& levelLocationData) {
    currentLocationImage->sprite = levelLocationData.CurrentLocationSprite;
    nextLocationImage->sprite = levelLocationData.NextLocationSprite;
    _currentStep = levelLocationData.CurrentStep;
    PaintCompletedParts();
    PaintLockedParts();
    PaintCurrentPart();
}

void LocationsProgressBar::ToggleShow(bool show, float fadeDuration) {
    // Without this an unfinished fade would go on driving the same alpha as the new one.
    _fadeTween.Kill();
    _fadeTween = platform::tween::Fade(engine().tweens(), *canvasGroup, show ? 1.0f : 0.0f, fadeDuration);
}

void LocationsProgressBar::PaintCompletedParts() {
    // With step 2 and six parts, this paints 0 and 1, PaintLockedParts paints 5, 4 and 3, and part
    // 2 is left to PaintCurrentPart.
    for (int i = 0; i < _currentStep; ++i) parts[static_cast<std::size_t>(i)]->SetColor(completedColor);
}

void LocationsProgressBar::PaintLockedParts() {
    // The size is made signed before subtracting, so an empty list starts at -1 and the loop does
    // not run.
    for (int i = static_cast<int>(parts.size()) - 1; i > _currentStep; --i)
        parts[static_cast<std::size_t>(i)]->SetColor(lockedColor);
}

void LocationsProgressBar::PaintCurrentPart() {
    Packages::UI::LocationsProgress::Scripts::LocationProgressPart& part =
        *parts[static_cast<std::size_t>(_currentStep)];
    part.SetColor(currentColor);
    platform::Tweens& tweens = engine().tweens();
    platform::Sequence& blink = tweens.CreateSequence(part.gameObject());
    // Scale and colour run side by side; at a blinkDuration of 0.5 the part grows for half a
    // second and shrinks back for another.
    blink.Append(platform::tween::Scale(tweens, part.RectTransform().transform(), kBlinkScale, blinkDuration))
        .Join(
            platform::tween::ColorTo(tweens, part.Image(), currentColorHighlighted.ToColor(), blinkDuration));
    blink.SetLoops(-1, platform::LoopType::Yoyo);
}

}  // namespace VALMOR::_6_Packages::LocationsProgressUI::Scripts
