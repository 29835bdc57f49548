#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class AudioSource;
}

namespace VALMOR::Sound {

// Every game sound goes through this one player and its one audio source; sound off disables the
// source, which then plays nothing. The clips are the ones its template sets; an empty clip or list
// plays nothing. The sounds beyond the hits and the shots choose their variants in turn or by what
// happened, never from the game's random numbers, which play must not share with sound.
class SoundsPlayer final : public platform::Component {
public:
    // One is chosen at random for each audible ball contact.
    std::vector<platform::AudioClip> ballHits;
    // Each clip of ballHits again a little lower and higher, in the same order: a hit plays its clip
    // or one of these, in turn, so a run of bounces does not repeat one sample.
    std::vector<std::vector<platform::AudioClip>> ballHitPitches;
    // One is chosen at random for each dirty shot.
    std::vector<platform::AudioClip> dirtyShots;
    platform::AudioClip clearShot;
    // Played together with clearShot.
    platform::AudioClip clearShotEffect;
    platform::AudioClip victory;
    // From the gentlest throw to the hardest.
    std::vector<platform::AudioClip> throwWhooshes;
    platform::AudioClip ballFell;
    platform::AudioClip buttonClick;
    // Climbing: the first coin of a run plays the first, each coin soon after it the next one up.
    std::vector<platform::AudioClip> coinTicks;
    platform::AudioClip jump;
    platform::AudioClip land;
    platform::AudioClip stepRise;
    platform::AudioClip lose;
    platform::Ref<platform::AudioSource> audioSource;

    // Game seconds within which a coin continues the run of the one before.
    static constexpr double kCoinRunSeconds = 0.7;

    // volume 0 to 1.
    void PlayBallHit(float volume);
    void PlayDirtyShot();
    // clearShot and clearShotEffect, overlapping, in the same frame.
    void PlayClearShot();
    void PlayVictory();
    // strength 0 (the gentlest throw) to 1 (the hardest): picks the whoosh and its volume.
    void PlayThrow(float strength);
    void PlayBallFell();
    void PlayButtonClick();
    void PlayCoin();
    void PlayJump();
    void PlayLand();
    void PlayStepRise();
    void PlayLose();
    // Enables the source when soundOn, disables it otherwise.
    void MuteSource(bool soundOn);

private:
    // A uniformly random clip of the list; null for an empty list.
    const platform::AudioClip* RandomClip(const std::vector<platform::AudioClip>& clips) const;
    void Play(const platform::AudioClip& clip, float volume = 1.0f);

    std::uint32_t _hitTurn = 0;
    int _coinRun = 0;
    double _lastCoinAt = -1.0;
};

}  // namespace VALMOR::Sound
