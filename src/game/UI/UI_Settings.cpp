/*
 * Flips the sound and vibration flags in the save store and applies the stored values to the
 * icons, the sound player and the haptics. Both toggles take the same path: flip, save, then
 * UseActiveSettings. Start calls that last step too, so stored and freshly changed settings are
 * applied by the same code.
 */
#include "game/UI/UI_Settings.h"

#include "game/Core/Save/SimpleSaver.h"
#include "game/Sound/SoundsPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/haptics/Haptics.h"

namespace VALMOR::UI {

using Core::Save::SimpleSaver;

void UI_Settings::Construct(Sound::SoundsPlayer* player) {
    soundsPlayer = player;
}

void UI_Settings::Start() {
    UseActiveSettings();
}

void UI_Settings::ToggleShowSettings() {
    // The trigger is chosen from the state before the flip: the flag starts false, so the first
    // call sends "Show" and the second "Hide".
    anim->SetTrigger(_settingsVisible ? "Hide" : "Show");
    _settingsVisible = !_settingsVisible;
}

void UI_Settings::ToggleSound() {
    SimpleSaver& saver = *SimpleSaver::Instance();
    saver.MainSaveData.SoundOn = !saver.MainSaveData.SoundOn;
    saver.Save();
    UseActiveSettings();
}

void UI_Settings::ToggleVibration() {
    SimpleSaver& saver = *SimpleSaver::Instance();
    saver.MainSaveData.VibrationOn = !saver.MainSaveData.VibrationOn;
    saver.Save();
    UseActiveSettings();
}

void UI_Settings::UseActiveSettings() {
    // Everything is applied from the record on each call, whichever switch changed.
    const Core::Save::MainSaveData& settings = SimpleSaver::Instance()->MainSaveData;
    soundOnImage->SetActive(settings.SoundOn);
    soundOffImage->SetActive(!settings.SoundOn);
    vibrationOnImage->SetActive(settings.VibrationOn);
    vibrationOffImage->SetActive(!settings.VibrationOn);
    if (soundsPlayer) soundsPlayer->MuteSource(settings.SoundOn);
    engine().haptics().SetEnabled(settings.VibrationOn);
}

}  // namespace VALMOR::UI
