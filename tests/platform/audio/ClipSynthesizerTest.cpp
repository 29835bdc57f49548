#include "platform/audio/ClipSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/WavEncoder.h"

namespace platform {
namespace {

struct Maker {
    const char* name;
    AudioClip (*make)();
};

const Maker kClips[] = {
    {"HitWood", &ClipSynthesizer::HitWood},     {"HitMetal", &ClipSynthesizer::HitMetal},
    {"HitSoft", &ClipSynthesizer::HitSoft},     {"DirtyShot", &ClipSynthesizer::DirtyShot},
    {"ClearShot", &ClipSynthesizer::ClearShot}, {"ClearShotSparkle", &ClipSynthesizer::ClearShotSparkle},
    {"Victory", &ClipSynthesizer::Victory},
};

std::size_t Frame(double seconds) {
    return static_cast<std::size_t>(seconds * AudioClip::kSampleRate);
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
    std::size_t last = 0;
    for (std::size_t i = 0; i < clip.frames(); ++i) {
        if (std::abs(clip.Sample(i)) >= 0.1f * ClipSynthesizer::kPeak) last = i;
    }
    return static_cast<double>(last) / AudioClip::kSampleRate;
}

TEST(ClipSynthesizerTest, EveryClipIsShortNormalisedAndFreeOfClicks) {
    const std::size_t halfMs = Frame(0.0005);
    for (const Maker& m : kClips) {
        SCOPED_TRACE(m.name);
        const AudioClip clip = m.make();
        EXPECT_EQ(clip.name(), m.name);
        EXPECT_EQ(clip.channels(), 1);
        ASSERT_TRUE(clip.isFloat());
        EXPECT_GE(clip.lengthSeconds(), 0.05);
        EXPECT_LE(clip.lengthSeconds(), 1.5);

        const auto samples = clip.floatSamples();
        EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); }));
        EXPECT_NEAR(PeakIn(clip, 0, clip.frames()), ClipSynthesizer::kPeak, 1e-4);

        // Both ends start from silence and ramp: no step at the first or last sample.
        EXPECT_LT(std::abs(samples.front()), 1e-3f);
        EXPECT_LT(std::abs(samples.back()), 1e-3f);
        EXPECT_LT(PeakIn(clip, 0, halfMs), 0.25f * ClipSynthesizer::kPeak);
        EXPECT_LT(PeakIn(clip, clip.frames() - halfMs, clip.frames()), 0.25f * ClipSynthesizer::kPeak);
    }
}

TEST(ClipSynthesizerTest, SameCallGivesTheSameBytes) {
    for (const Maker& m : kClips) {
        SCOPED_TRACE(m.name);
        const AudioClip a = m.make();
        const AudioClip b = m.make();
        ASSERT_EQ(a.sampleCount(), b.sampleCount());
        EXPECT_TRUE(std::equal(a.floatSamples().begin(), a.floatSamples().end(), b.floatSamples().begin()));
        EXPECT_EQ(WavEncoder::Encode(a), WavEncoder::Encode(b));
    }
}

TEST(ClipSynthesizerTest, HitTimbresDifferInPitchAndRing) {
    const AudioClip wood = ClipSynthesizer::HitWood();
    const AudioClip metal = ClipSynthesizer::HitMetal();
    const AudioClip soft = ClipSynthesizer::HitSoft();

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
    const AudioClip sparkle = ClipSynthesizer::ClearShotSparkle();
    EXPECT_GT(CrossingRate(sparkle, 0.15, 0.25), 1.5 * CrossingRate(sparkle, 0.0, 0.04));

    // The arpeggio's first note against its closing chord an octave up.
    const AudioClip victory = ClipSynthesizer::Victory();
    EXPECT_GT(CrossingRate(victory, 0.45, 0.8), 1.5 * CrossingRate(victory, 0.01, 0.12));
}

TEST(ClipSynthesizerTest, ChimeIsBrighterAndLongerThanAnyHit) {
    const AudioClip chime = ClipSynthesizer::ClearShot();
    EXPECT_GT(RingTime(chime), RingTime(ClipSynthesizer::HitMetal()));
    EXPECT_GT(CrossingRate(chime, 0.01, 0.1), CrossingRate(ClipSynthesizer::HitMetal(), 0.01, 0.1));
}

}  // namespace
}  // namespace platform
