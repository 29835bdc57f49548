#include "platform/audio/ClipSynthesizer.h"

#include <algorithm>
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
#include "content/ShippedClips.h"

namespace platform {
namespace {

constexpr double kRate = AudioClip::kSampleRate;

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

// The tolerance is 1e-4 of full scale: -80 dB, three steps of the 16-bit PCM the device plays, far
// below hearing beside a clip peaking at its peak. What differs is mostly the tails left out below
// kCutoff, ten times under the tolerance for each partial or band; the recurrences drift by about
// 1e-11 over the longest clip and the float samples round by 6e-8.
TEST(ClipSynthesizerTest, RecurrencesMatchTheDirectFormula) {
    constexpr double kTolerance = 1e-4;
    for (const content::ShippedClip& shipped : content::kShippedClips) {
        SCOPED_TRACE(shipped.name);
        const std::vector<double> expected = DirectFormula(shipped.recipe());
        const AudioClip clip = shipped.Make();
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

}  // namespace
}  // namespace platform
