#include "content/ClipRecipes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <gtest/gtest.h>

#include "content/ShippedClips.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipSynthesizer.h"
#include "platform/audio/WavEncoder.h"

namespace content {
namespace {

using platform::AudioClip;
using platform::ClipSynthesizer;
using platform::WavEncoder;

constexpr double kRate = AudioClip::kSampleRate;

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

TEST(ClipRecipesTest, EveryClipIsShortNormalisedAndFreeOfClicks) {
    const std::size_t halfMs = Frame(0.0005);
    for (const ShippedClip& shipped : kShippedClips) {
        SCOPED_TRACE(shipped.name);
        const AudioClip clip = shipped.Make();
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

TEST(ClipRecipesTest, SameRecipeGivesTheSameBytesOnEveryMachine) {
    // Fingerprints of the samples as first made; any compiler, standard library or machine that
    // rounds differently changes them, and so does any edit of a recipe or of the synthesis.
    const std::uint64_t expected[] = {
        0x8bf18217c6498174u, 0x6ede681db3d0f459u, 0x92ec522e55ed8b8du, 0xd46e473abfe6a8fdu,
        0xedfb186f1cdf65cfu, 0x09ea91a9b5fe69d0u, 0x800d71ff02c6f79bu, 0x5ae4151157c8fdecu,
        0x9c9490ad8df47f92u, 0xf59f7a1340d1aa28u, 0x61fc81ca6fdf9194u, 0x6c554627721a2591u,
        0x4a4fdec7fdf41ca1u, 0xde7c1fcaf9e67776u, 0xff0e081d81721199u, 0xfec6ad382a9a86c8u,
        0xb1d0e1be5591e054u,
    };
    static_assert(std::size(expected) == std::size(kShippedClips));
    for (std::size_t c = 0; c < std::size(kShippedClips); ++c) {
        SCOPED_TRACE(kShippedClips[c].name);
        const AudioClip a = kShippedClips[c].Make();
        const AudioClip b = kShippedClips[c].Make();
        ASSERT_EQ(a.sampleCount(), b.sampleCount());
        EXPECT_TRUE(std::equal(a.floatSamples().begin(), a.floatSamples().end(), b.floatSamples().begin()));
        EXPECT_EQ(WavEncoder::Encode(a), WavEncoder::Encode(b));
        EXPECT_EQ(Fingerprint(a), expected[c]) << std::hex << "0x" << Fingerprint(a);
    }
}

TEST(ClipRecipesTest, HitTimbresDifferInPitchAndRing) {
    const AudioClip wood = ClipSynthesizer::Synthesize(ClipRecipes::HitWood());
    const AudioClip metal = ClipSynthesizer::Synthesize(ClipRecipes::HitMetal());
    const AudioClip soft = ClipSynthesizer::Synthesize(ClipRecipes::HitSoft());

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

TEST(ClipRecipesTest, SparkleAndVictoryRiseInPitch) {
    const AudioClip sparkle = ClipSynthesizer::Synthesize(ClipRecipes::ClearShotSparkle());
    EXPECT_GT(CrossingRate(sparkle, 0.15, 0.25), 1.5 * CrossingRate(sparkle, 0.0, 0.04));

    // The arpeggio's first note against its closing chord an octave up.
    const AudioClip victory = ClipSynthesizer::Synthesize(ClipRecipes::Victory());
    EXPECT_GT(CrossingRate(victory, 0.45, 0.8), 1.5 * CrossingRate(victory, 0.01, 0.12));
}

TEST(ClipRecipesTest, ChimeIsBrighterAndLongerThanAnyHit) {
    const AudioClip chime = ClipSynthesizer::Synthesize(ClipRecipes::ClearShot());
    const AudioClip metal = ClipSynthesizer::Synthesize(ClipRecipes::HitMetal());
    EXPECT_GT(RingTime(chime), RingTime(metal));
    EXPECT_GT(CrossingRate(chime, 0.01, 0.1), CrossingRate(metal, 0.01, 0.1));
}

TEST(ClipRecipesTest, EventSoundsMoveTheWayTheirEventGoes) {
    const auto synth = [](const platform::ClipRecipe& recipe) { return ClipSynthesizer::Synthesize(recipe); };
    // A run of coins climbs: each tick is higher than the one before.
    const auto& ticks = ClipRecipes::CoinTicks();
    ASSERT_EQ(ticks.size(), 8u);
    for (std::size_t i = 1; i < ticks.size(); ++i)
        EXPECT_GT(CrossingRate(synth(ticks[i]), 0.06, 0.12), CrossingRate(synth(ticks[i - 1]), 0.06, 0.12))
            << i;
    EXPECT_NEAR(CrossingRate(synth(ticks[7]), 0.06, 0.12) / CrossingRate(synth(ticks[0]), 0.06, 0.12), 2.0,
                0.1)
        << "an octave over the run";

    // A harder throw whooshes longer and brighter.
    const auto& whooshes = ClipRecipes::ThrowWhooshes();
    ASSERT_EQ(whooshes.size(), 3u);
    for (std::size_t i = 1; i < whooshes.size(); ++i) {
        const AudioClip harder = synth(whooshes[i]);
        const AudioClip softer = synth(whooshes[i - 1]);
        EXPECT_GT(harder.lengthSeconds(), softer.lengthSeconds()) << i;
        EXPECT_GT(CrossingRate(harder, 0.0, 0.2), CrossingRate(softer, 0.0, 0.2)) << i;
    }

    // A falling ball's tone and the lost level's sting go down; the jump goes up.
    const AudioClip fell = synth(ClipRecipes::BallFell());
    EXPECT_GT(CrossingRate(fell, 0.01, 0.06), 1.5 * CrossingRate(fell, 0.25, 0.4));
    const AudioClip lose = synth(ClipRecipes::LoseSting());
    EXPECT_GT(CrossingRate(lose, 0.02, 0.18), 1.3 * CrossingRate(lose, 0.45, 0.8));
    const AudioClip jump = synth(ClipRecipes::Jump());
    EXPECT_LT(CrossingRate(jump, 0.0, 0.03), CrossingRate(jump, 0.04, 0.1));

    // The hit's pitches keep its name and shift its pitch both ways.
    const std::vector<platform::ClipRecipe> pitches = ClipRecipes::HitPitches(ClipRecipes::HitWood());
    ASSERT_EQ(pitches.size(), 3u);
    EXPECT_EQ(pitches[0].name, "HitWood-2");
    const double base = CrossingRate(synth(ClipRecipes::HitWood()), 0.005, 0.04);
    EXPECT_LT(CrossingRate(synth(pitches[0]), 0.005, 0.04), base);
    EXPECT_GT(CrossingRate(synth(pitches[2]), 0.005, 0.04), base);
}

}  // namespace
}  // namespace content
