#include "game/Sound/SoundsPlayer.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/ClipRecipes.h"
#include "platform/engine/Engine.h"

namespace VALMOR::Sound {

void SoundsPlayer::Awake() {
    using platform::ClipRecipes;
    platform::ClipCache& clips = platform::ClipCache::Shared();
    if (ballHits.empty())
        ballHits = {clips.Get(ClipRecipes::HitWood()), clips.Get(ClipRecipes::HitMetal()),
                    clips.Get(ClipRecipes::HitSoft())};
    if (dirtyShots.empty()) dirtyShots = {clips.Get(ClipRecipes::DirtyShot())};
    if (clearShot.empty()) clearShot = clips.Get(ClipRecipes::ClearShot());
    if (clearShotEffect.empty()) clearShotEffect = clips.Get(ClipRecipes::ClearShotSparkle());
    if (victory.empty()) victory = clips.Get(ClipRecipes::Victory());
}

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
