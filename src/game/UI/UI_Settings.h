#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Animator;
class GameObject;
}  // namespace platform

namespace VALMOR::Sound {
class SoundsPlayer;
}

namespace VALMOR::UI {

// The settings menu: opens and closes, and switches sound and vibration. The switches live in the
// save store's settings record; each toggle saves at once and takes effect at once.
class UI_Settings final : public platform::Component {
public:
    // Plays the triggers "Show" and "Hide".
    platform::Ref<platform::Animator> anim;
    // Exactly one of each pair is active.
    platform::Ref<platform::GameObject> soundOnImage;
    platform::Ref<platform::GameObject> soundOffImage;
    platform::Ref<platform::GameObject> vibrationOnImage;
    platform::Ref<platform::GameObject> vibrationOffImage;

    // Without a sound player the icons and the haptics switch still follow the settings.
    void Construct(Sound::SoundsPlayer* soundsPlayer);

    void ToggleShowSettings();
    void ToggleSound();
    void ToggleVibration();

protected:
    // The stored settings take effect as soon as the menu exists.
    void Start() override;

private:
    void UseActiveSettings();

    platform::Ref<Sound::SoundsPlayer> soundsPlayer;
    bool _settingsVisible = false;
};

}  // namespace VALMOR::UI
