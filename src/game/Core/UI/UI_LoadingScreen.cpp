/*
 * Fades a canvas group's alpha with routines. FadeIn and FadeOut queue the caller's callback on an
 * event, derive a duration from the alpha still to cover and pass a routine to StartFade, which
 * stops the previous one. The routine steps alpha each frame, sets its finished flag, then raises
 * and clears the event. Construct must come first, as the durations are read from the settings.
 */
#include "game/Core/UI/UI_LoadingScreen.h"

#include <utility>

#include "game/Core/ConfigAssets/SO_BasicSettings.h"
#include "platform/engine/Engine.h"
#include "platform/math/Math.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace VALMOR::Core::UI {

void UI_LoadingScreen::Construct(const ConfigAssets::SO_BasicSettings& basicSettings) {
    _basicSettings = &basicSettings;
}

void UI_LoadingScreen::FadeIn(std::function<void()> onFadeInCallback, bool zeroDuration) {
    if (isFullyFadeIn) {
        if (onFadeInCallback) onFadeInCallback();
        return;
    }
    // Cleared at the start, so a FadeOut requested during this fade really runs instead of
    // returning early.
    isFullyFadeOut = false;
    if (onFadeInCallback) OnFadeInDone.Subscribe(std::move(onFadeInCallback));
    // Scaling by the remaining distance keeps the speed constant: from alpha 0.25 with a 2 second
    // setting, the fade takes 1.5 seconds.
    const float duration =
        zeroDuration ? 0.0f : (1.0f - Alpha()) * _basicSettings->LoadingScreenFadeInDuration;
    StartFade(IE_FadeIn(duration));
}

void UI_LoadingScreen::FadeOut(std::function<void()> onFadeOutCallback) {
    if (isFullyFadeOut) {
        if (onFadeOutCallback) onFadeOutCallback();
        return;
    }
    isFullyFadeIn = false;
    if (onFadeOutCallback) OnFadeOutDone.Subscribe(std::move(onFadeOutCallback));
    StartFade(IE_FadeOut(Alpha() * _basicSettings->LoadingScreenFadeOutDuration));
}

float UI_LoadingScreen::Alpha() const {
    return canvasGroup->alpha;
}

void UI_LoadingScreen::StartFade(platform::Routine routine) {
    StopRoutine(_fade);
    // Raised before the routine starts, because the routine reads it as its own number while still
    // inside StartRoutine.
    ++_fadeCount;
    platform::RoutineHandle started = StartRoutine(std::move(routine));
    // A zero-length fade has ended already, and its callbacks may have started another one.
    if (started.IsRunning()) _fade = started;
}

void UI_LoadingScreen::EndFade(unsigned fade) {
    // If a callback of fade 3 starts fade 4, EndFade(3) finds the count at 4 and leaves the newer
    // handle alone.
    if (fade == _fadeCount) _fade = {};
}

platform::Routine UI_LoadingScreen::IE_FadeIn(float dur) {
    const unsigned fade = _fadeCount;
    canvas->SetEnabled(true);
    co_await IE_Fade(Alpha(), 1.0f, dur);
    // The loop stops once the time is up, usually short of the end value, so the exact value is
    // set here.
    canvasGroup->alpha = 1.0f;
    // Set before the callbacks run, so one that calls FadeIn again is answered immediately.
    isFullyFadeIn = true;
    OnFadeInDone.Raise();
    OnFadeInDone.Clear();
    EndFade(fade);
}

platform::Routine UI_LoadingScreen::IE_FadeOut(float dur) {
    const unsigned fade = _fadeCount;
    co_await IE_Fade(Alpha(), 0.0f, dur);
    canvas->SetEnabled(false);
    canvasGroup->alpha = 0.0f;
    isFullyFadeOut = true;
    OnFadeOutDone.Raise();
    // Clearing makes each callback run once rather than again after every later fade-out.
    OnFadeOutDone.Clear();
    EndFade(fade);
}

platform::Routine UI_LoadingScreen::IE_Fade(float start, float end, float dur) {
    // With a duration of 0 the body never runs, so nothing is divided by zero and no frame is
    // waited for.
    for (float elapsed = 0.0f; elapsed < dur; elapsed += engine().time().deltaTime) {
        canvasGroup->alpha = start + platform::math::Clamp01(elapsed / dur) * (end - start);
        co_await platform::NextFrame{};
    }
}

}  // namespace VALMOR::Core::UI
