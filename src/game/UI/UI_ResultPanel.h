#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Animator;
class ParticleSystem;
}  // namespace platform
namespace VALMOR::Sound {
class SoundsPlayer;
}

namespace VALMOR::UI {

// The panel shown when a level ends: the strip announces the result at once, and the one button that
// fits it appears after a pause counted in real time, so slow motion does not stretch it. A button is
// hidden or shown with the object that carries its animator. A win throws confetti over the view; a
// loss plays its sting.
class UI_ResultPanel final : public platform::Component {
public:
    // Plays "ShowVictory" or "ShowLose", directly.
    platform::Ref<platform::Animator> animatorStrip;
    // On each button's own object; plays "ShowButton" when the button appears.
    platform::Ref<platform::Animator> animatorButtonRestart;
    platform::Ref<platform::Animator> animatorButtonContinue;
    // Optional: played over the top of the main camera's view on a win, sized to it.
    platform::Ref<platform::ParticleSystem> winConfetti;

    // Without a sound player a loss is silent (a win's fanfare is the character's).
    void Construct(Sound::SoundsPlayer* soundsPlayer);

    // Continue, 2 s after the strip.
    void ShowWinPanel();
    // Restart, 1 s after the strip.
    void ShowLosePanel();

protected:
    void LateUpdate() override;

private:
    void ButtonsOff();
    void ShowRestartButton();
    void ShowContinueButton();
    void ThrowConfetti();
    // False without confetti or a camera.
    bool PlaceConfetti();

    platform::Ref<Sound::SoundsPlayer> soundsPlayer;
};

}  // namespace VALMOR::UI
