#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class AudioSource;
}

namespace VALMOR::Sound {

// Every game sound goes through this one player and its one audio source; sound off disables the
// source, which then plays nothing. The clips are the ones its template sets.
class SoundsPlayer final : public platform::Component {
public:
    // One is chosen at random for each audible ball contact.
    std::vector<platform::AudioClip> ballHits;
    // One is chosen at random for each dirty shot.
    std::vector<platform::AudioClip> dirtyShots;
    platform::AudioClip clearShot;
    // Played together with clearShot.
    platform::AudioClip clearShotEffect;
    platform::AudioClip victory;
    platform::Ref<platform::AudioSource> audioSource;

    // volume 0 to 1.
    void PlayBallHit(float volume);
    void PlayDirtyShot();
    // clearShot and clearShotEffect, overlapping, in the same frame.
    void PlayClearShot();
    void PlayVictory();
    // Enables the source when soundOn, disables it otherwise.
    void MuteSource(bool soundOn);

private:
    // A uniformly random clip of the list; null for an empty list.
    const platform::AudioClip* RandomClip(const std::vector<platform::AudioClip>& clips) const;
};

}  // namespace VALMOR::Sound
