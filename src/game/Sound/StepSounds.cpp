/*
 * Connects three gameplay events to the sound player: a rising step, the start of a jump and its
 * end. Construct stores the references, Start subscribes, and OnDestroy takes the subscriptions
 * back from whichever event owners still exist.
 */
#include "game/Sound/StepSounds.h"

#include "game/LevelServices/LevelStepsController.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/PlayerMovement.h"
#include "game/Sound/SoundsPlayer.h"

namespace VALMOR::Sound {

void StepSounds::Construct(LevelServices::LevelStepsController& steps, SoundsPlayer* player) {
    levelStepsController = steps;
    soundsPlayer = player;
}

void StepSounds::Start() {
    if (!soundsPlayer) return;
    platform::Ref<SoundsPlayer> sounds = soundsPlayer;
    // Builds a handler for one SoundsPlayer method. It holds the reference rather than a raw
    // pointer and looks the player up at each event, so a sound player destroyed earlier is
    // skipped.
    const auto play = [sounds](void (SoundsPlayer::*what)()) {
        return [sounds, what] {
            if (SoundsPlayer* player = sounds.get()) (player->*what)();
        };
    };
    _rising = levelStepsController->OnNextStepRising.Subscribe(this, play(&SoundsPlayer::PlayStepRise));
    PlayerSystems::PlayerMovement& movement = levelStepsController->Player().PlayerMovement();
    _movement = movement;
    _jump = movement.OnStartingJump.Subscribe(this, play(&SoundsPlayer::PlayJump));
    _landing = movement.OnEndingJump.Subscribe(this, play(&SoundsPlayer::PlayLand));
}

void StepSounds::OnDestroy() {
    if (auto* steps = levelStepsController.get()) steps->OnNextStepRising.Unsubscribe(_rising);
    if (auto* movement = _movement.get()) {
        movement->OnStartingJump.Unsubscribe(_jump);
        movement->OnEndingJump.Unsubscribe(_landing);
    }
}

}  // namespace VALMOR::Sound
