#include "game/Sound/SoundsPlayer.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"

namespace VALMOR::Sound {

void SoundsPlayer::PlayBallHit(float volume) {
    if (const platform::AudioClip* clip = RandomClip(ballHits)) audioSource->PlayOneShot(*clip, volume);
}

void SoundsPlayer::PlayDirtyShot() {
    if (const platform::AudioClip* clip = RandomClip(dirtyShots)) audioSource->PlayOneShot(*clip);
}

void SoundsPlayer::PlayClearShot() {
    audioSource->PlayOneShot(clearShot);
    audioSource->PlayOneShot(clearShotEffect);
}

void SoundsPlayer::PlayVictory() {
    audioSource->PlayOneShot(victory);
}

void SoundsPlayer::MuteSource(bool soundOn) {
    audioSource->SetEnabled(soundOn);
}

const platform::AudioClip* SoundsPlayer::RandomClip(const std::vector<platform::AudioClip>& clips) const {
    if (clips.empty()) return nullptr;
    return &clips[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(clips.size())))];
}

}  // namespace VALMOR::Sound
