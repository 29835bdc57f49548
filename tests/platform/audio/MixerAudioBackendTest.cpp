/*
 * Runs the SDL_mixer backend on SDL's disk and dummy audio drivers, so no sound hardware is
 * needed. With the disk driver the output goes to a temporary raw file, which the tests read back
 * to find sound in it or measure its peak. With the dummy driver they ask the mixer for its
 * channel and master volumes. The driver variables must be set before the backend is opened, since
 * SDL reads them then. The file names carry the process id, so test processes running side by side
 * do not share a file.
 */
#include "platform/audio/backend_mixer_MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "content/ClipRecipes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/PeakLimiter.h"
#include "support/EnvironmentScope.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A second of a loud square wave.
AudioClip Tone() {
    std::vector<std::int16_t> samples(AudioClip::kSampleRate);
    // The sign flips every 50 samples, so one period is 100 samples; 12000 of 32768 is about 0.37
    // of full scale.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 50) % 2 ? 12000 : -12000;
    return AudioClip("tone", 1, std::move(samples));
}

// Sets SDL's audio driver for one test and puts back what CTest gave.
class MixerAudioBackendTest : public ::testing::Test {
protected:
    void Set(const std::string& name, const std::string& value) { env_.Set(name, value); }
    // Open gives either a backend or a string telling the problem. The string becomes a test
    // failure and a null result, so callers check the pointer before using it.
    std::unique_ptr<MixerAudioBackend> OpenOn(const std::string& driver) {
        Set("SDL_AUDIODRIVER", driver);
        auto opened = MixerAudioBackend::Open();
        if (const std::string* problem = std::get_if<std::string>(&opened)) {
            ADD_FAILURE() << driver << ": " << *problem;
            return nullptr;
        }
        return std::get<std::unique_ptr<MixerAudioBackend>>(std::move(opened));
    }

    support::EnvironmentScope env_;
};

TEST_F(MixerAudioBackendTest, APlayedClipReachesTheDevice) {
    const fs::path file = fs::temp_directory_path() / ("hoops-mix-" + std::to_string(::getpid()) + ".raw");
    Set("SDL_DISKAUDIOFILE", file.string());
    std::unique_ptr<MixerAudioBackend> backend = OpenOn("disk");
    ASSERT_TRUE(backend);
    backend->Play(Tone(), 1.0f);
    ASSERT_GE(backend->lastChannel(), 0);
    // The device writes the mix as it plays; wait for sound in it, not for a length of time.
    bool heard = false;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!heard && std::chrono::steady_clock::now() < giveUp) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        // Silence is all zero bytes in signed 16-bit and in float samples, so one nonzero byte
        // shows sound. The whole file is read anew on each pass because it is still growing.
        for (char byte : bytes) heard = heard || byte != 0;
        if (!heard) std::this_thread::yield();
    }
    backend.reset();
    fs::remove(file);
    EXPECT_TRUE(heard) << "the recorded mix stayed silent";
}

// Holds pointers to the recipe functions, so the recipes are fetched when the test runs, not when
// the suite is registered.
struct MixCase {
    const char* name;
    // Recipes of the game's clips, all started at once at full volume.
    std::vector<const ClipRecipe& (*)()> clips;
};

// GoogleTest finds PrintTo through the namespace of its argument, so it must stay in the same one
// as MixCase. Failures then show the case by name.
void PrintTo(const MixCase& c, std::ostream* os) {
    *os << c.name;
}

class MixedOutputTest : public MixerAudioBackendTest, public ::testing::WithParamInterface<MixCase> {
protected:
    // What the device was handed while `clips` played, as samples in full scale: the disk driver
    // writes the mix unpaced into a file, in the format the mixer opened in.
    std::vector<float> RecordMix(const std::vector<AudioClip>& clips) {
        const fs::path file =
            fs::temp_directory_path() / ("hoops-mixed-" + std::to_string(::getpid()) + ".raw");
        Set("SDL_DISKAUDIOFILE", file.string());
        Set("SDL_DISKAUDIODELAY", "0");
        std::unique_ptr<MixerAudioBackend> backend = OpenOn("disk");
        if (!backend) return {};
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        // Asked while the device is open, since the mixer has no format to report once it is
        // closed. The answer decides how the file's bytes are read below.
        Mix_QuerySpec(&frequency, &format, &channels);
        for (const AudioClip& clip : clips) backend->Play(clip, 1.0f);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Mix_Playing(-1) > 0 && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
        // A fatal ASSERT needs a function returning void. With EXPECT the backend is also still
        // closed and the file removed after a timeout.
        EXPECT_EQ(Mix_Playing(-1), 0) << "the clips never finished";
        backend.reset();  // closes the device: the file is complete
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        fs::remove(file);
        std::vector<float> mix;
        if (format == AUDIO_F32SYS) {
            mix.resize(bytes.size() / sizeof(float));
            std::memcpy(mix.data(), bytes.data(), mix.size() * sizeof(float));
        } else {
            EXPECT_EQ(format, AUDIO_S16SYS);
            std::vector<std::int16_t> pcm(bytes.size() / sizeof(std::int16_t));
            std::memcpy(pcm.data(), bytes.data(), pcm.size() * sizeof(std::int16_t));
            for (std::int16_t s : pcm) mix.push_back(static_cast<float>(s) / 32768.0f);
        }
        return mix;
    }
};

// Measured on what reaches the device, not on the clips: clips that are fine alone must not clip
// where they overlap.
TEST_P(MixedOutputTest, PeaksAtMinusOneDecibelOfFullScaleOrBelow) {
    std::vector<AudioClip> clips;
    // EveryChannelOnOneHit asks for the same recipe kChannels times; the cache makes that clip
    // once and hands out the same samples each time.
    for (const auto recipe : GetParam().clips) clips.push_back(ClipCache::Shared().Get(recipe()));
    const std::vector<float> mix = RecordMix(clips);
    ASSERT_FALSE(mix.empty());
    float peak = 0.0f;
    std::size_t atFullScale = 0;
    for (float s : mix) {
        peak = std::max(peak, std::abs(s));
        // The limit is just under 1 so that the largest 16-bit sample counts too: 32767 / 32768 is
        // about 0.99997.
        if (std::abs(s) >= 0.999f) ++atFullScale;
    }
    EXPECT_EQ(atFullScale, 0u);
    EXPECT_LE(peak, PeakLimiter::kCeiling) << 20.0 * std::log10(peak) << " dBFS";
    // A silent mix would pass both upper limits, so a lower one is needed as well.
    EXPECT_GT(peak, 0.5f) << "the sounds are there";
}

INSTANTIATE_TEST_SUITE_P(
    GameSounds, MixedOutputTest,
    ::testing::Values(MixCase{"ClearShot",
                              {&content::ClipRecipes::ClearShot, &content::ClipRecipes::ClearShotSparkle}},
                      MixCase{"HitThenClearShotAndVictory",
                              {&content::ClipRecipes::HitMetal, &content::ClipRecipes::ClearShot,
                               &content::ClipRecipes::ClearShotSparkle, &content::ClipRecipes::Victory}},
                      MixCase{"EveryChannelOnOneHit",
                              std::vector<const ClipRecipe& (*)()>(MixerAudioBackend::kChannels,
                                                                   &content::ClipRecipes::HitMetal)}),
    [](const ::testing::TestParamInfo<MixCase>& info) { return info.param.name; });

TEST_F(MixerAudioBackendTest, PlaysTakeAFreeChannelElseTheOldestWithTheirOwnVolume) {
    std::unique_ptr<MixerAudioBackend> backend = OpenOn("dummy");
    ASSERT_TRUE(backend);
    const AudioClip tone = Tone();
    std::vector<int> channels;
    for (int i = 0; i < MixerAudioBackend::kChannels; ++i) {
        backend->Play(tone, i % 2 ? 0.5f : 1.0f);
        channels.push_back(backend->lastChannel());
        ASSERT_GE(channels.back(), 0) << "play " << i;
        // SDL_mixer volumes run from 0 to 128, and passing -1 only asks for the current one: 0.5
        // gives 64.
        EXPECT_EQ(Mix_Volume(channels.back(), -1), i % 2 ? 64 : 128) << "play " << i;
        // The mixer stamps plays in milliseconds: the first must be older than the rest, not tied.
        for (const Uint32 first = SDL_GetTicks(); i == 0 && SDL_GetTicks() == first;)
            std::this_thread::yield();
    }
    // std::unique drops only neighbouring repeats, hence the sort. It returns the end only if the
    // numbers all differ, that is, if each play had a channel of its own.
    std::vector<int> sorted = channels;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "a play cut off another";
    // All busy: the one playing longest makes way.
    backend->Play(tone, 0.25f);
    EXPECT_EQ(backend->lastChannel(), channels.front());
    // This channel last played at 128, so 32, a quarter of that, shows that the new play brought
    // its own volume.
    EXPECT_EQ(Mix_Volume(channels.front(), -1), 32);

    backend->SetMasterVolume(0.5f);
    EXPECT_EQ(Mix_MasterVolume(-1), 64);
    backend->SetMasterVolume(0.0f);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
}

TEST_F(MixerAudioBackendTest, NoDeviceIsReportedNotThrown) {
    Set("SDL_AUDIODRIVER", "no-such-driver");
    auto opened = MixerAudioBackend::Open();
    // Fatal, because std::get on the next line would throw if a backend had been returned instead
    // of a string.
    ASSERT_TRUE(std::holds_alternative<std::string>(opened));
    EXPECT_FALSE(std::get<std::string>(opened).empty());
}

}  // namespace
}  // namespace platform
