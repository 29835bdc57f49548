// The game's sounds as the player hears them: the shipped sound player's clips, played through its
// own calls and mixed as the sound device mixes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "content/ScenePieces.h"
#include "game/Sound/SoundsPlayer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixRender.h"
#include "platform/audio/PeakLimiter.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/Engine.h"

namespace content {
namespace {

using platform::AudioClip;
using platform::MixRender;
using VALMOR::Sound::SoundsPlayer;

constexpr double kRate = AudioClip::kSampleRate;

double Db(double level) {
    return 20.0 * std::log10(std::max(level, 1e-12));
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// A clip's loudness: the RMS of its loudest 50 ms, as a short sound is heard.
double Loudness(const std::vector<MixRender::Play>& plays, double seconds) {
    const std::vector<float> mix = MixRender::Render(plays, seconds, false);
    const auto window = static_cast<std::size_t>(0.05 * kRate);
    const std::size_t frames = mix.size() / 2;
    double loudest = 0.0;
    for (std::size_t start = 0; start + window <= std::max(frames, window); start += window / 10) {
        double sum = 0.0;
        for (std::size_t f = start; f < std::min(start + window, frames); ++f) sum += mix[2 * f] * mix[2 * f];
        loudest = std::max(loudest, std::sqrt(sum / static_cast<double>(window)));
    }
    return loudest;
}

// The sound player the game ships, on an engine that records what it plays.
struct ShippedPlayer {
    ShippedPlayer() {
        ScenePieces::AddSoundsPlayer(engine);
        engine.Frame(1.0 / 60.0);
        player = engine.FindObjectOfType<SoundsPlayer>();
    }
    const platform::RecordingAudioBackend& record() {
        return static_cast<const platform::RecordingAudioBackend&>(engine.audio().backend());
    }

    platform::Engine engine;
    SoundsPlayer* player = nullptr;
};

struct Heard {
    std::string name;
    std::vector<MixRender::Play> plays;
    double seconds;
};

Heard Alone(const AudioClip& clip) {
    return {clip.name(), {{clip, 1.0f, 0.0}}, clip.lengthSeconds()};
}

TEST(GameMixTest, EverySoundIsAsLoudAsTheOthersAndTheStingsALittleLouder) {
    ShippedPlayer shipped;
    ASSERT_NE(shipped.player, nullptr);
    const SoundsPlayer& p = *shipped.player;
    std::vector<Heard> sounds;
    for (const auto* list : {&p.ballHits, &p.dirtyShots, &p.throwWhooshes, &p.coinTicks})
        for (const AudioClip& clip : *list) sounds.push_back(Alone(clip));
    for (const auto& pitches : p.ballHitPitches)
        for (const AudioClip& clip : pitches) sounds.push_back(Alone(clip));
    for (const AudioClip* clip : {&p.ballFell, &p.buttonClick, &p.jump, &p.land, &p.stepRise, &p.lose})
        sounds.push_back(Alone(*clip));
    ASSERT_EQ(sounds.size(), 3u + 1u + 3u + 8u + 9u + 6u) << "every sound the player has is measured";
    // The clear shot is its chime and sparkle together, as they play.
    const Heard clearShot{"ClearShot with its sparkle",
                          {{p.clearShot, 1.0f, 0.0}, {p.clearShotEffect, 1.0f, 0.0}},
                          p.clearShot.lengthSeconds()};
    const Heard victory = Alone(p.victory);

    double quietest = 1e9;
    double loudest = -1e9;
    for (const Heard& sound : sounds) {
        ASSERT_FALSE(sound.plays.front().clip.empty()) << sound.name;
        const double level = Db(Loudness(sound.plays, sound.seconds));
        quietest = std::min(quietest, level);
        loudest = std::max(loudest, level);
        RecordProperty(sound.name, std::to_string(level));
    }
    EXPECT_LE(loudest - quietest, 3.0) << "loudest " << loudest << " dB, quietest " << quietest << " dB";
    for (const Heard* sting : {&clearShot, &victory}) {
        const double level = Db(Loudness(sting->plays, sting->seconds));
        RecordProperty(sting->name, std::to_string(level));
        EXPECT_GE(level, quietest) << sting->name;
        EXPECT_LE(level, loudest + 3.0) << sting->name << " at " << level << " dB";
    }
}

// A busy second of play, through the player's own calls: a fireball's throw bouncing in with coins for
// a clean shot, the last step's win with its jump, the step's rise and the landing, a ball from an
// earlier throw falling out, and the continue button pressed at once.
TEST(GameMixTest, ABusySecondNeverClipsAndTheLimiterOnlyCatchesItsPeaks) {
    ShippedPlayer shipped;
    ASSERT_NE(shipped.player, nullptr);
    SoundsPlayer& p = *shipped.player;
    const double startedAt = shipped.engine.time().unscaledTime;
    const std::size_t playsBefore = shipped.record().plays().size();
    for (int frame = 0; frame < 60; ++frame) {
        switch (frame) {
            case 0:
                p.PlayThrow(1.0f);
                break;
            case 8:
                p.PlayBallHit(1.0f);
                p.PlayCoin();
                break;
            case 12:
                p.PlayBallHit(0.9f);
                p.PlayCoin();
                break;
            case 16:
                p.PlayBallHit(1.0f);
                p.PlayCoin();
                p.PlayButtonClick();
                break;
            case 20:
                p.PlayClearShot();
                p.PlayCoin();
                p.PlayBallHit(1.0f);
                break;
            case 24:
                p.PlayDirtyShot();
                p.PlayBallHit(0.7f);
                break;
            case 30:
                p.PlayJump();
                p.PlayThrow(0.5f);
                p.PlayVictory();
                break;
            case 34:
                p.PlayBallFell();
                p.PlayStepRise();
                p.PlayCoin();
                break;
            case 40:
                p.PlayLand();
                p.PlayBallHit(1.0f);
                break;
            case 44:
                p.PlayCoin();
                p.PlayButtonClick();
                break;
            default:
                break;
        }
        shipped.engine.Frame(1.0 / 60.0);
    }
    std::vector<MixRender::Play> plays;
    const auto& record = shipped.record().plays();
    for (std::size_t i = playsBefore; i < record.size(); ++i)
        plays.push_back({record[i].clip, record[i].volume, record[i].realTime - startedAt});
    ASSERT_EQ(plays.size(), 24u) << "every call above plays";

    const std::vector<float> raw = MixRender::Render(plays, 1.0, false);
    const std::vector<float> heard = MixRender::Render(plays, 1.0);
    ASSERT_EQ(heard.size(), raw.size());
    EXPECT_GT(Peak(raw), platform::PeakLimiter::kCeiling) << "busy enough to need the limiter";
    EXPECT_LE(Db(Peak(heard)), -1.0);
    // Balanced clips leave the limiter only the moments where many meet: the whole second loses under
    // 3 dB of its energy (a clip far louder than the rest would be pulled down all along).
    double rawEnergy = 0.0;
    double heardEnergy = 0.0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        rawEnergy += raw[i] * raw[i];
        heardEnergy += heard[i] * heard[i];
    }
    EXPECT_LT(10.0 * std::log10(rawEnergy / heardEnergy), 3.0);
}

TEST(GameMixTest, TheSoundSwitchSilencesEverySound) {
    ShippedPlayer shipped;
    ASSERT_NE(shipped.player, nullptr);
    SoundsPlayer& p = *shipped.player;
    p.MuteSource(false);
    const std::size_t before = shipped.record().plays().size();
    p.PlayBallHit(1.0f);
    p.PlayDirtyShot();
    p.PlayClearShot();
    p.PlayVictory();
    p.PlayThrow(1.0f);
    p.PlayBallFell();
    p.PlayButtonClick();
    p.PlayCoin();
    p.PlayJump();
    p.PlayLand();
    p.PlayStepRise();
    p.PlayLose();
    EXPECT_EQ(shipped.record().plays().size(), before);
    p.MuteSource(true);
    p.PlayLose();
    EXPECT_EQ(shipped.record().plays().size(), before + 1);
}

}  // namespace
}  // namespace content
