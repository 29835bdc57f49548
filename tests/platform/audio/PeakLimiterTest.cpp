/*
 * Checks the limiter by running whole streams through it and comparing what comes out with what
 * went in. Sine, Pile or a case's own lambda builds an interleaved stereo stream, Limit passes it
 * through a fresh PeakLimiter and records the gains, and the tests then examine samples and gains.
 * Output trails input by kLookahead - 1 frames, so comparisons between the two shift by twice that
 * many samples. Indices named i count samples; f counts frames of two samples each.
 */
#include "platform/audio/PeakLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <numbers>
#include <span>
#include <vector>

#include "content/ClipRecipes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipCache.h"

namespace platform {
namespace {

using content::ClipRecipes;

// The delay the tests expect is one frame less than this: 95 frames, or 190 interleaved samples.
constexpr std::size_t kLookahead = 96;  // 2 ms at 48 kHz
// Counted in frames like the look-ahead: 2880 / 48000 s is 60 ms.
constexpr double kRelease = 2880.0;     // 60 ms

// Interleaved stereo frames.
using Stream = std::vector<float>;

// Runs `in` through a fresh stereo limiter, `blockFrames` at a time as a device asks for them; the
// output, and the gain after every block.
struct Limited {
    // Starts as a copy of the input and is limited in place, so it keeps the input's length and
    // its tail is not flushed out of the delay.
    Stream out;
    // One entry per block, so an index here is a frame number only when blockFrames is 1.
    std::vector<float> gains;
};
Limited Limit(const Stream& in, std::size_t blockFrames = 1) {
    PeakLimiter limiter(2, kLookahead, kRelease);
    Limited limited{in, {}};
    for (std::span<float> rest(limited.out); !rest.empty();) {
        // Two samples make a frame, and the last block may be short: 20000 frames in blocks of 512
        // give 39 full blocks and one of 32.
        const std::size_t take = std::min(rest.size(), 2 * blockFrames);
        limiter.Process(rest.first(take));
        limited.gains.push_back(limiter.gain());
        rest = rest.subspan(take);
    }
    return limited;
}

float Peak(const Stream& stream) {
    float peak = 0.0f;
    for (float s : stream) peak = std::max(peak, std::abs(s));
    return peak;
}

Stream Sine(std::size_t frames, double hz, float amplitude) {
    Stream out(2 * frames);
    for (std::size_t f = 0; f < frames; ++f) {
        // Computed in double and narrowed once at the end, so the phase stays accurate over long
        // streams.
        const auto s = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * f / 48000.0));
        out[2 * f] = s;
        out[2 * f + 1] = s;
    }
    return out;
}

// The game's clips summed from one instant at the given volumes, the way the mixer adds channels
// in float: nothing is clipped on the way in.
Stream Pile(const std::vector<std::pair<const ClipRecipe*, float>>& plays, std::size_t frames) {
    Stream out(2 * frames, 0.0f);
    for (const auto& [recipe, volume] : plays) {
        const AudioClip clip = ClipCache::Shared().Get(*recipe);
        // A clip shorter than the stream leaves silence after it; a longer one is cut at `frames`.
        for (std::size_t f = 0; f < std::min(frames, clip.frames()); ++f) {
            out[2 * f] += volume * clip.Sample(f);
            out[2 * f + 1] += volume * clip.Sample(f);
        }
    }
    return out;
}

TEST(PeakLimiterTest, AStreamUnderTheCeilingComesOutUnchangedOnlyDelayed) {
    // The amplitude has to stay under PeakLimiter::kCeiling, or the gain would leave 1 and the
    // exact comparisons below would fail.
    const Stream in = Sine(20000, 440.0, 0.89f);
    const Limited limited = Limit(in, 512);
    const std::size_t lag = 2 * (kLookahead - 1);
    // The delay line starts out empty, so the first 95 frames are silence.
    for (std::size_t i = 0; i < lag; ++i) ASSERT_EQ(limited.out[i], 0.0f) << i;
    // Exact equality is intended: a gain of exactly 1 must not alter a single bit of the sample's
    // value.
    for (std::size_t i = lag; i < in.size(); ++i) ASSERT_EQ(limited.out[i], in[i - lag]) << i;
    EXPECT_TRUE(std::all_of(limited.gains.begin(), limited.gains.end(), [](float g) { return g == 1.0f; }));
}

struct LoudCase {
    const char* name;
    // A function rather than a finished stream, so the samples are built, and the clip cache is
    // touched, when the case runs and not when it is registered.
    std::function<Stream()> make;
};

class PeakLimiterLoudTest : public ::testing::TestWithParam<LoudCase> {};

// Whatever comes in, nothing above the ceiling goes out, the loud part stays loud, and the gain
// never steps by more than an even share of the look-ahead (a ramp, not a click).
TEST_P(PeakLimiterLoudTest, NothingPassesTheCeilingAndTheGainRamps) {
    const Stream in = GetParam().make();
    // Guards the case itself: a quiet stream would meet the ceiling check without any limiting.
    ASSERT_GT(Peak(in), 1.0f) << "the case must be loud";
    const Limited limited = Limit(in);
    EXPECT_LE(Peak(limited.out), PeakLimiter::kCeiling);
    // The lower bound rules out a limiter that meets the ceiling by turning everything down too
    // far.
    EXPECT_GT(Peak(limited.out), 0.8f * PeakLimiter::kCeiling);
    // Limit ran with one-frame blocks, so neighbouring entries are neighbouring frames. A full
    // drop from 1 to 0 spread over 96 frames moves about 0.0104 a frame; 1e-6 leaves room for
    // float rounding.
    for (std::size_t f = 1; f < limited.gains.size(); ++f) {
        ASSERT_LE(std::abs(limited.gains[f] - limited.gains[f - 1]), 1.0f / kLookahead + 1e-6f) << f;
    }
}

// The case name becomes part of the test's name, where gtest takes no spaces, so names are written
// as one word.
INSTANTIATE_TEST_SUITE_P(Streams, PeakLimiterLoudTest,
                         ::testing::Values(LoudCase{"SquareAtThreeTimesFullScale",
                                                    [] {
                                                        Stream s(2 * 9600);
                                                        // The sign flips every 100 samples, which is 50
                                                        // frames, giving a 480 Hz square wave. As 100 is
                                                        // even, both channels of a frame get the same value.
                                                        for (std::size_t i = 0; i < s.size(); ++i)
                                                            s[i] = (i / 100) % 2 ? 3.0f : -3.0f;
                                                        return s;
                                                    }},
                                           LoudCase{"ASingleSpikeInSilence",
                                                    [] {
                                                        Stream s(2 * 4800, 0.0f);
                                                        // The channels differ in size and sign, so the gain
                                                        // has to follow the larger magnitude of the frame,
                                                        // here 4.
                                                        s[2 * 1000] = 4.0f;
                                                        s[2 * 1000 + 1] = -2.0f;
                                                        return s;
                                                    }},
                                           LoudCase{"LoudNoise",
                                                    [] {
                                                        Stream s(2 * 24000);
                                                        std::uint32_t state = 0x12345678u;
                                                        for (float& v : s) {
                                                            // The fixed seed makes each run hear the same noise;
                                                            // the unsigned product wraps by definition. Shifting
                                                            // leaves 24 bits, which a float holds exactly, and
                                                            // dividing by 2^23 and subtracting 1 maps them to
                                                            // [-1, 1) before the scaling by 3.
                                                            state = state * 1664525u + 1013904223u;
                                                            v = 3.0f *
                                                                (static_cast<float>(state >> 8) / 8388608.0f -
                                                                 1.0f);
                                                        }
                                                        return s;
                                                    }},
                                           LoudCase{"EveryGameSoundAtOnceAtFullVolume",
                                                    [] {
                                                        return Pile({{&ClipRecipes::HitWood(), 1.0f},
                                                                     {&ClipRecipes::HitMetal(), 1.0f},
                                                                     {&ClipRecipes::HitSoft(), 1.0f},
                                                                     {&ClipRecipes::DirtyShot(), 1.0f},
                                                                     {&ClipRecipes::ClearShot(), 1.0f},
                                                                     {&ClipRecipes::ClearShotSparkle(), 1.0f},
                                                                     {&ClipRecipes::Victory(), 1.0f}},
                                                                    72000);
                                                    }}),
                         [](const ::testing::TestParamInfo<LoudCase>& info) { return info.param.name; });

TEST(PeakLimiterTest, TheGainComesBackOnceTheLoudMomentHasPassed) {
    Stream in = Sine(48000, 300.0, 0.5f);
    // The tone's peak goes from 0.5 to 2.0 for frames 4800 to 5999 and is back at 0.5 after them.
    for (std::size_t i = 2 * 4800; i < 2 * 6000; ++i) in[i] *= 4.0f;  // 25 ms at twice full scale
    const Limited limited = Limit(in);
    // At a gain of 0.5 the 2.0 peak would still leave at full scale, so the limiter has to go
    // lower.
    EXPECT_LT(*std::min_element(limited.gains.begin(), limited.gains.end()), 0.5f);
    // Ten release times after the burst the tone is through as it came in.
    const std::size_t lag = 2 * (kLookahead - 1);
    // From frame 6000 to 36000 is 30000 frames, a little over ten releases of 2880. The tolerance
    // allows for a gain still a hair under 1.
    for (std::size_t i = 2 * 36000; i < in.size(); ++i) ASSERT_NEAR(limited.out[i], in[i - lag], 1e-4f) << i;
}

TEST(PeakLimiterTest, BothChannelsOfAFrameShareTheGain) {
    Stream in = Sine(4800, 500.0, 2.0f);
    // The right channel then peaks at 0.5 and would need no limiting by itself. With a gain per
    // channel it would pass untouched while the left was turned down, and the 1:4 ratio would
    // break.
    for (std::size_t f = 0; f < 4800; ++f) in[2 * f + 1] *= 0.25f;  // the right channel quieter
    const Limited limited = Limit(in);
    // Starts past the delay's silence, where the ratio would hold trivially as 0 = 0.
    for (std::size_t f = kLookahead; f < 4800; ++f) {
        ASSERT_NEAR(limited.out[2 * f + 1], 0.25f * limited.out[2 * f], 1e-6f) << f;
    }
}

}  // namespace
}  // namespace platform
