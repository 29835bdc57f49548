/*
 * Picks a clip and a volume for each game event and plays it as a one-shot on the shared audio
 * source. Ball hits and dirty shots draw from the engine's random numbers; throws go by strength
 * and coins by timing. A little state carries over between calls: the turn of the hit versions,
 * and the place and time of the last coin in a run.
 */
#include "game/Sound/SoundsPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"

namespace VALMOR::Sound {

namespace {

// Which version of a hit plays, turn by turn: 0 the clip itself, k its (k-1)-th pitch. Irregular, so
// the ear hears no pattern in a bounce sequence.
constexpr int kHitVersions[] = {0, 2, 1, 3, 0, 1, 3, 2, 0, 3};
// The gentlest throw still whooshes at this volume.
constexpr float kQuietestThrow = 0.45f;

}  // namespace

void SoundsPlayer::PlayBallHit(float volume) {
    // Returns before drawing, so an empty list uses up no random number.
    if (ballHits.empty()) return;
    const auto index =
        static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(ballHits.size())));
    const platform::AudioClip* clip = &ballHits[index];
    // One turn counter serves all the hit clips. The third hit, for instance, takes version 1, the
    // first pitch of whichever clip was drawn.
    const int version = kHitVersions[_hitTurn++ % std::size(kHitVersions)];
    if (version > 0 && index < ballHitPitches.size()) {
        const std::vector<platform::AudioClip>& pitches = ballHitPitches[index];
        // A clip with fewer pitches than the version asks for plays unaltered: with one pitch,
        // versions 2 and 3 both fall back to the clip itself.
        if (static_cast<std::size_t>(version) <= pitches.size())
            clip = &pitches[static_cast<std::size_t>(version - 1)];
    }
    audioSource->PlayOneShot(*clip, volume);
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

void SoundsPlayer::PlayThrow(float strength) {
    if (throwWhooshes.empty()) return;
    const float s = std::clamp(strength, 0.0f, 1.0f);
    const auto last = static_cast<float>(throwWhooshes.size() - 1);
    // With five whooshes, a strength of 0.5 gives index 2, the middle one, at volume 0.45 + 0.55 *
    // 0.5 = 0.725. The clamp above keeps the index inside the list.
    Play(throwWhooshes[static_cast<std::size_t>(std::lround(s * last))],
         kQuietestThrow + (1.0f - kQuietestThrow) * s);
}

void SoundsPlayer::PlayBallFell() {
    Play(ballFell);
}

void SoundsPlayer::PlayButtonClick() {
    Play(buttonClick);
}

void SoundsPlayer::PlayCoin() {
    if (coinTicks.empty()) return;
    const double now = engine().time().time;
    // The time starts negative, meaning no coin yet, so the first coin always opens a run.
    const bool continues = _lastCoinAt >= 0.0 && now - _lastCoinAt <= kCoinRunSeconds;
    // With three ticks, coins 0.5 s apart play ticks 0, 1, 2, 2: the run stays on the top one
    // until a longer gap starts it again. The gap is measured from the previous coin, not from the
    // start of the run.
    _coinRun = continues ? std::min(_coinRun + 1, static_cast<int>(coinTicks.size()) - 1) : 0;
    _lastCoinAt = now;
    Play(coinTicks[static_cast<std::size_t>(_coinRun)]);
}

void SoundsPlayer::PlayJump() {
    Play(jump);
}

void SoundsPlayer::PlayLand() {
    Play(land);
}

void SoundsPlayer::PlayStepRise() {
    Play(stepRise);
}

void SoundsPlayer::PlayLose() {
    Play(lose);
}

void SoundsPlayer::MuteSource(bool soundOn) {
    audioSource->SetEnabled(soundOn);
}

void SoundsPlayer::Play(const platform::AudioClip& clip, float volume) {
    if (clip.empty()) return;
    audioSource->PlayOneShot(clip, volume);
}

const platform::AudioClip* SoundsPlayer::RandomClip(const std::vector<platform::AudioClip>& clips) const {
    if (clips.empty()) return nullptr;
    return &clips[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(clips.size())))];
}

}  // namespace VALMOR::Sound
