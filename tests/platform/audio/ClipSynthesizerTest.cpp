#include "platform/audio/ClipSynthesizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ClipRecipes.h"
#include "platform/audio/WavEncoder.h"

namespace platform {
namespace {

constexpr double kRate = AudioClip::kSampleRate;

struct Shipped {
    const char* name;
    const ClipRecipe& (*recipe)();
};

const Shipped kClips[] = {
    {"HitWood", &content::ClipRecipes::HitWood},
    {"HitMetal", &content::ClipRecipes::HitMetal},
    {"HitSoft", &content::ClipRecipes::HitSoft},
    {"DirtyShot", &content::ClipRecipes::DirtyShot},
    {"ClearShot", &content::ClipRecipes::ClearShot},
    {"ClearShotSparkle", &content::ClipRecipes::ClearShotSparkle},
    {"Victory", &content::ClipRecipes::Victory},
};

AudioClip Make(const Shipped& shipped) {
    return ClipSynthesizer::Synthesize(shipped.recipe());
}

// The recipe's sound straight from its formulas, exp and sin evaluated for every sample of every
// partial up to the end of the clip: what the recurrences of ClipSynthesizer must reproduce.
std::vector<double> DirectFormula(const ClipRecipe& recipe) {
    std::vector<double> out(static_cast<std::size_t>(recipe.seconds * kRate), 0.0);
    const double twoPi = 2.0 * std::numbers::pi;
    for (const ClipRecipe::Tone& tone : recipe.tones) {
        const auto first = static_cast<std::size_t>(tone.startSeconds * kRate);
        for (const ClipRecipe::Partial& p : tone.partials) {
            double phase = 0.0;
            for (std::size_t i = first; i < out.size(); ++i) {
                const double t = static_cast<double>(i - first) / kRate;
                const double bend =
                    tone.glideSeconds > 0.0 ? 1.0 + tone.glide * std::exp(-t / tone.glideSeconds) : 1.0;
                const double attack = std::min(1.0, t / tone.attackSeconds);
                out[i] += tone.gain * p.amplitude * attack * std::exp(-t / p.decaySeconds) * std::sin(phase);
                phase += twoPi * tone.pitch * p.ratio * bend / kRate;
                if (phase > twoPi) phase -= twoPi;
            }
        }
    }
    for (const ClipRecipe::NoiseBand& band : recipe.noiseBands) {
        std::uint32_t state = band.seed;
        double low1 = 0, band1 = 0, low2 = 0, band2 = 0;
        const auto start = static_cast<std::size_t>(band.startSeconds * kRate);
        const double span = static_cast<double>(out.size() - start) / kRate;
        for (std::size_t i = start; i < out.size(); ++i) {
            const double t = static_cast<double>(i - start) / kRate;
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const double noise = static_cast<double>(state) / 2147483647.5 - 1.0;
            const double centre = band.fromHz * std::pow(band.toHz / band.fromHz, t / span);
            const double f = 2.0 * std::sin(std::numbers::pi * centre / kRate);
            band1 += f * (noise - low1 - band.damping * band1);
            low1 += f * band1;
            band2 += f * (band1 - low2 - band.damping * band2);
            low2 += f * band2;
            const double envelope =
                (1.0 - std::exp(-t / band.riseSeconds)) * std::exp(-t / band.decaySeconds);
            out[i] += band.gain * envelope * band2;
        }
    }
    const std::size_t n = out.size();
    const auto fadeIn = std::min(n, static_cast<std::size_t>(0.003 * kRate));
    const auto fadeOut = std::min(n, static_cast<std::size_t>(0.008 * kRate));
    for (std::size_t i = 0; i < fadeIn; ++i) out[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeIn);
    for (std::size_t i = 0; i < fadeOut; ++i)
        out[n - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeOut);
    double peak = 0.0;
    for (double s : out) peak = std::max(peak, std::abs(s));
    for (double& s : out) s *= recipe.peak / peak;
    return out;
}

std::size_t Frame(double seconds) {
    return static_cast<std::size_t>(seconds * kRate);
}

float PeakIn(const AudioClip& clip, std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from; i < std::min(to, clip.frames()); ++i)
        peak = std::max(peak, std::abs(clip.Sample(i)));
    return peak;
}

// Sign changes per second in [from, to) seconds: a rough measure of pitch and brightness.
double CrossingRate(const AudioClip& clip, double from, double to) {
    int crossings = 0;
    for (std::size_t i = Frame(from) + 1; i < std::min(Frame(to), clip.frames()); ++i) {
        if ((clip.Sample(i - 1) < 0.0f) != (clip.Sample(i) < 0.0f)) ++crossings;
    }
    return crossings / (to - from);
}

// Seconds until the clip last reaches a tenth of its peak.
double RingTime(const AudioClip& clip) {
    const float tenth = 0.1f * PeakIn(clip, 0, clip.frames());
    std::size_t last = 0;
    for (std::size_t i = 0; i < clip.frames(); ++i) {
        if (std::abs(clip.Sample(i)) >= tenth) last = i;
    }
    return static_cast<double>(last) / kRate;
}

// FNV-1a over the bit patterns of the samples.
std::uint64_t Fingerprint(const AudioClip& clip) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (float s : clip.floatSamples()) {
        const auto bits = std::bit_cast<std::uint32_t>(s);
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (bits >> shift) & 0xffu;
            hash *= 0x100000001b3u;
        }
    }
    return hash;
}

TEST(ClipSynthesizerTest, EveryClipIsShortNormalisedAndFreeOfClicks) {
    const std::size_t halfMs = Frame(0.0005);
    for (const Shipped& shipped : kClips) {
        SCOPED_TRACE(shipped.name);
        const AudioClip clip = Make(shipped);
        EXPECT_EQ(clip.name(), shipped.name);
        EXPECT_EQ(clip.channels(), 1);
        ASSERT_TRUE(clip.isFloat());
        EXPECT_GE(clip.lengthSeconds(), 0.05);
        EXPECT_LE(clip.lengthSeconds(), 1.5);

        const auto samples = clip.floatSamples();
        EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); }));
        const auto peak = static_cast<float>(shipped.recipe().peak);
        EXPECT_NEAR(PeakIn(clip, 0, clip.frames()), peak, 1e-4);

        // Both ends start from silence and ramp: no step at the first or last sample.
        EXPECT_LT(std::abs(samples.front()), 1e-3f);
        EXPECT_LT(std::abs(samples.back()), 1e-3f);
        EXPECT_LT(PeakIn(clip, 0, halfMs), 0.25f * peak);
        EXPECT_LT(PeakIn(clip, clip.frames() - halfMs, clip.frames()), 0.25f * peak);
    }
}

// The tolerance is 1e-4 of full scale: -80 dB, three steps of the 16-bit PCM the device plays, far
// below hearing beside a clip peaking at its peak. What differs is mostly the tails left out below
// kCutoff, ten times under the tolerance for each partial or band; the recurrences drift by about
// 1e-11 over the longest clip and the float samples round by 6e-8.
TEST(ClipSynthesizerTest, RecurrencesMatchTheDirectFormula) {
    constexpr double kTolerance = 1e-4;
    for (const Shipped& shipped : kClips) {
        SCOPED_TRACE(shipped.name);
        const std::vector<double> expected = DirectFormula(shipped.recipe());
        const AudioClip clip = Make(shipped);
        ASSERT_EQ(clip.frames(), expected.size());
        double worst = 0.0;
        std::size_t worstAt = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const double error = std::abs(clip.Sample(i) - expected[i]);
            if (error > worst) {
                worst = error;
                worstAt = i;
            }
        }
        EXPECT_LT(worst, kTolerance) << "at sample " << worstAt;
    }
}

TEST(ClipSynthesizerTest, SameRecipeGivesTheSameBytesOnEveryMachine) {
    // Fingerprints of the samples as first made; any compiler, standard library or machine that
    // rounds differently changes them, and so does any edit of a recipe or of the synthesis.
    const std::uint64_t expected[] = {
        0xe82cfa5e92c4b341u, 0x46af8f2341123890u, 0xfcfe9e00c57e5137u, 0xd46e473abfe6a8fdu,
        0xedfb186f1cdf65cfu, 0x09ea91a9b5fe69d0u, 0x800d71ff02c6f79bu,
    };
    for (std::size_t c = 0; c < std::size(kClips); ++c) {
        SCOPED_TRACE(kClips[c].name);
        const AudioClip a = Make(kClips[c]);
        const AudioClip b = Make(kClips[c]);
        ASSERT_EQ(a.sampleCount(), b.sampleCount());
        EXPECT_TRUE(std::equal(a.floatSamples().begin(), a.floatSamples().end(), b.floatSamples().begin()));
        EXPECT_EQ(WavEncoder::Encode(a), WavEncoder::Encode(b));
        EXPECT_EQ(Fingerprint(a), expected[c]) << std::hex << "0x" << Fingerprint(a);
    }
}

TEST(ClipSynthesizerTest, APartialStopsOnceItFallsBelowTheCutoff) {
    // One partial, 10 ms decay, in a clip long enough to hold its whole audible life.
    const ClipRecipe recipe{.name = "ping",
                            .seconds = 0.5,
                            .tones = {{.startSeconds = 0,
                                       .pitch = 1000,
                                       .gain = 1,
                                       .attackSeconds = 0.001,
                                       .partials = {{1.0, 1.0, 0.01}}}}};
    const AudioClip clip = ClipSynthesizer::Synthesize(recipe);
    const auto samples = clip.floatSamples();
    std::size_t last = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] != 0.0f) last = i;
    }
    // exp(-t / 0.01) reaches 1e-5 at t = 0.01 ln(1e5) = 115 ms; the fade-out at the end is silent.
    EXPECT_NEAR(static_cast<double>(last) / kRate, 0.01 * std::log(1.0 / ClipSynthesizer::kCutoff), 0.001);
}

TEST(ClipSynthesizerTest, RefusesARecipeItCannotPlayNamingTheField) {
    const struct {
        const char* field;
        std::function<void(ClipRecipe&)> spoil;
    } cases[] = {
        {"seconds", [](ClipRecipe& r) { r.seconds = 0; }},
        {"peak", [](ClipRecipe& r) { r.peak = 1.2; }},
        {"peak", [](ClipRecipe& r) { r.peak = 0; }},
        {"tones[0].pitch", [](ClipRecipe& r) { r.tones[0].pitch = -520; }},
        {"tones[0].attackSeconds", [](ClipRecipe& r) { r.tones[0].attackSeconds = 0; }},
        {"tones[0].glide + 1", [](ClipRecipe& r) { r.tones[0].glide = -1; }},
        {"tones[0].partials[2].decaySeconds",
         [](ClipRecipe& r) { r.tones[0].partials[2].decaySeconds = NAN; }},
        {"tones[0].partials[1].ratio (as Hz", [](ClipRecipe& r) { r.tones[0].partials[1].ratio = 50; }},
        {"noiseBands[0].toHz", [](ClipRecipe& r) { r.noiseBands[0].toHz = 24000; }},
        {"noiseBands[0].damping", [](ClipRecipe& r) { r.noiseBands[0].damping = 0; }},
        {"noiseBands[0].riseSeconds", [](ClipRecipe& r) { r.noiseBands[0].riseSeconds = INFINITY; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        ClipRecipe recipe = content::ClipRecipes::HitWood();
        c.spoil(recipe);
        try {
            ClipSynthesizer::Synthesize(recipe);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("clip recipe HitWood: ") + c.field),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST(ClipSynthesizerTest, HitTimbresDifferInPitchAndRing) {
    const AudioClip wood = ClipSynthesizer::Synthesize(content::ClipRecipes::HitWood());
    const AudioClip metal = ClipSynthesizer::Synthesize(content::ClipRecipes::HitMetal());
    const AudioClip soft = ClipSynthesizer::Synthesize(content::ClipRecipes::HitSoft());

    // Over the body of the hit (after the attack noise): soft is lowest, metal brightest.
    const double softRate = CrossingRate(soft, 0.01, 0.05);
    const double woodRate = CrossingRate(wood, 0.01, 0.05);
    const double metalRate = CrossingRate(metal, 0.01, 0.05);
    EXPECT_GT(woodRate, 2.0 * softRate);
    EXPECT_GT(metalRate, 1.3 * woodRate);

    // Metal rings on; wood and soft are dry knocks.
    EXPECT_GT(RingTime(metal), 3.0 * RingTime(wood));
    EXPECT_GT(RingTime(metal), 3.0 * RingTime(soft));
    EXPECT_LT(RingTime(wood), 0.1);
}

TEST(ClipSynthesizerTest, SparkleAndVictoryRiseInPitch) {
    const AudioClip sparkle = ClipSynthesizer::Synthesize(content::ClipRecipes::ClearShotSparkle());
    EXPECT_GT(CrossingRate(sparkle, 0.15, 0.25), 1.5 * CrossingRate(sparkle, 0.0, 0.04));

    // The arpeggio's first note against its closing chord an octave up.
    const AudioClip victory = ClipSynthesizer::Synthesize(content::ClipRecipes::Victory());
    EXPECT_GT(CrossingRate(victory, 0.45, 0.8), 1.5 * CrossingRate(victory, 0.01, 0.12));
}

TEST(ClipSynthesizerTest, ChimeIsBrighterAndLongerThanAnyHit) {
    const AudioClip chime = ClipSynthesizer::Synthesize(content::ClipRecipes::ClearShot());
    const AudioClip metal = ClipSynthesizer::Synthesize(content::ClipRecipes::HitMetal());
    EXPECT_GT(RingTime(chime), RingTime(metal));
    EXPECT_GT(CrossingRate(chime, 0.01, 0.1), CrossingRate(metal, 0.01, 0.1));
}

}  // namespace
}  // namespace platform
