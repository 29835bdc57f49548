/*
 * Ties a button's click to the sound player for as long as the component lives.
 */
#include "game/Sound/ButtonClickSound.h"

#include "game/Sound/SoundsPlayer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace VALMOR::Sound {

void ButtonClickSound::Construct(SoundsPlayer* player) {
    soundsPlayer = player;
}

void ButtonClickSound::Awake() {
    platform::Button* button = gameObject().GetComponent<platform::Button>();
    if (!button || !soundsPlayer) return;
    _button = *button;
    _click = button->onClick.Subscribe(this, [this] {
        // Looked up at each click, so a player that has gone leaves the button silent.
        if (SoundsPlayer* sounds = soundsPlayer.get()) sounds->PlayButtonClick();
    });
}

void ButtonClickSound::OnDestroy() {
    // The button is stored only when subscribing, so an Awake that returned early leaves nothing
    // to undo.
    if (platform::Button* button = _button.get()) button->onClick.Unsubscribe(_click);
}

}  // namespace VALMOR::Sound
