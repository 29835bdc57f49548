#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Animator;
}

namespace VALMOR::UI {

// The panel shown when a level ends: the strip announces the result at once, and the one button that
// fits it appears after a pause counted in real time, so slow motion does not stretch it. A button is
// hidden or shown with the object that carries its animator.
class UI_ResultPanel final : public platform::Component {
public:
    // Plays "ShowVictory" or "ShowLose", directly.
    platform::Ref<platform::Animator> animatorStrip;
    // On each button's own object; plays "ShowButton" when the button appears.
    platform::Ref<platform::Animator> animatorButtonRestart;
    platform::Ref<platform::Animator> animatorButtonContinue;

    // Continue, 2 s after the strip.
    void ShowWinPanel();
    // Restart, 1 s after the strip.
    void ShowLosePanel();

private:
    void ButtonsOff();
    void ShowRestartButton();
    void ShowContinueButton();
};

}  // namespace VALMOR::UI
