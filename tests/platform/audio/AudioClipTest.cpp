/*
 * Checks how an AudioClip reports its size, reads its samples and refuses shapes that do not fit.
 * A frame is one sample for each channel, and the length is the frames over a fixed rate, whether
 * the samples are stored as 16-bit integers or floats.
 */
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(AudioClipTest, LengthCountsFramesAtTheFixedRate) {
    // 96000 samples over 2 channels are 48000 frames, which last one second at 48000 frames a
    // second.
    const AudioClip stereo("s", 2, std::vector<std::int16_t>(96000, 0));
    EXPECT_EQ(stereo.frames(), 48000u);
    EXPECT_DOUBLE_EQ(stereo.lengthSeconds(), 1.0);
    EXPECT_FALSE(stereo.isFloat());

    const AudioClip mono("m", 1, std::vector<float>(12000, 0.0f));
    EXPECT_DOUBLE_EQ(mono.lengthSeconds(), 0.25);
    EXPECT_TRUE(mono.isFloat());

    const AudioClip none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.name(), "");
    EXPECT_EQ(none.lengthSeconds(), 0.0);
}

TEST(AudioClipTest, SamplesReadAsFloatWhateverTheStorage) {
    // Full scale for 16-bit samples is 32768, so 16384 reads as 0.5.
    const AudioClip ints("i", 1, std::vector<std::int16_t>{-32768, 0, 16384});
    EXPECT_FLOAT_EQ(ints.Sample(0), -1.0f);
    EXPECT_FLOAT_EQ(ints.Sample(1), 0.0f);
    EXPECT_FLOAT_EQ(ints.Sample(2), 0.5f);
    EXPECT_TRUE(ints.floatSamples().empty());

    const AudioClip floats("f", 1, std::vector<float>{0.25f});
    EXPECT_FLOAT_EQ(floats.Sample(0), 0.25f);
    EXPECT_TRUE(floats.int16Samples().empty());
}

TEST(AudioClipTest, RefusesBadShapes) {
    EXPECT_THROW(AudioClip("three", 3, std::vector<float>(6)), std::invalid_argument);
    EXPECT_THROW(AudioClip("zero", 0, std::vector<float>{}), std::invalid_argument);
    // Three samples over two channels leave the second frame incomplete.
    EXPECT_THROW(AudioClip("half frame", 2, std::vector<std::int16_t>(3)), std::invalid_argument);
}

}  // namespace
}  // namespace platform
