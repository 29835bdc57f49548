#pragma once

#include <functional>

#include "platform/events/Event.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Canvas;
class CanvasGroup;
}  // namespace platform

namespace VALMOR::Core::ConfigAssets {
struct SO_BasicSettings;
}

namespace VALMOR::Core::UI {

// The cover shown while levels change: a screen-space canvas whose group alpha fades to opaque before
// a change and back to transparent after it. At most one fade runs; starting one stops the other.
// Callbacks wait for the end of a fade in their own direction: those of a fade that was stopped stay
// pending until a later fade in that direction completes. Fades run on scaled frame time, so a time
// scale of 0 holds them.
class UI_LoadingScreen final : public platform::Component {
public:
    // Enabled while fading in or covering; disabled once fully faded out.
    platform::Ref<platform::Canvas> canvas;
    // Its alpha is the opacity of the whole screen, 0 to 1.
    platform::Ref<platform::CanvasGroup> canvasGroup;

    void Construct(const ConfigAssets::SO_BasicSettings& basicSettings);

    // To opaque over (1 - alpha) x the fade-in duration, or at once with zeroDuration; then the
    // callback (may be empty). When already fully faded in, the callback runs inside this call. A zero
    // duration also completes, callbacks included, inside this call.
    void FadeIn(std::function<void()> onFadeInCallback = {}, bool zeroDuration = false);
    // To transparent over alpha x the fade-out duration, then the callback (may be empty). When already
    // fully faded out, the callback runs inside this call.
    void FadeOut(std::function<void()> onFadeOutCallback = {});

    // Set when a fade in that direction completed; cleared when a fade the other way begins. Neither is
    // set at creation.
    bool IsFullyFadeIn() const { return isFullyFadeIn; }
    bool IsFullyFadeOut() const { return isFullyFadeOut; }

private:
    platform::Routine IE_FadeIn(float dur);
    platform::Routine IE_FadeOut(float dur);
    // Alpha from `start` to `end` over `dur` seconds of scaled time; the first frame shows `start`.
    platform::Routine IE_Fade(float start, float end, float dur);
    float Alpha() const;
    void StartFade(platform::Routine routine);
    // Forgets the handle unless a newer fade (started from a callback) replaced this one.
    void EndFade(unsigned fade);

    platform::Event<> OnFadeInDone;
    platform::Event<> OnFadeOutDone;
    bool isFullyFadeIn = false;
    bool isFullyFadeOut = false;
    platform::RoutineHandle _fade;
    unsigned _fadeCount = 0;  // fades started
    const ConfigAssets::SO_BasicSettings* _basicSettings = nullptr;
};

}  // namespace VALMOR::Core::UI
