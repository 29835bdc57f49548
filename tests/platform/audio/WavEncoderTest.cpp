/*
 * Encodes small clips to WAV bytes and reads the header and samples back. Tag, U32, U16 and S16
 * decode fields at byte offsets, lowest byte first, without checking bounds, so the buffer must
 * reach past the field read.
 */
#include "platform/audio/WavEncoder.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"

namespace platform {
namespace {

std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(b.begin() + at, b.begin() + at + 4);
}
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The top byte is widened first because a uint8_t promotes to int, where shifting a value of
    // 128 or more by 24 would run into the sign bit. Bytes C0 03 00 00 read as 960.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::int16_t S16(const std::vector<std::uint8_t>& b, std::size_t at) {
    // Reinterprets the same 16 bits as signed: bytes 01 80 are 0x8001, read as -32767.
    return static_cast<std::int16_t>(U16(b, at));
}

TEST(WavEncoderTest, HeaderDescribesTheClip) {
    // dataBytes is two bytes per sample whatever the clip's own format: 480 mono floats give 960,
    // and 6 interleaved int16 values, three stereo frames, give 12.
    const struct {
        const char* what;
        AudioClip clip;
        std::uint16_t channels;
        std::uint32_t dataBytes;
    } cases[] = {
        {"mono float", AudioClip("m", 1, std::vector<float>(480, 0.25f)), 1, 960},
        {"stereo int16", AudioClip("s", 2, std::vector<std::int16_t>(6, 7)), 2, 12},
        {"empty", AudioClip("e", 1, std::vector<float>{}), 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> wav = WavEncoder::Encode(c.clip);
        // An ASSERT, since the reads below rely on the size.
        ASSERT_EQ(wav.size(), WavEncoder::kHeaderBytes + c.dataBytes);
        EXPECT_EQ(Tag(wav, 0), "RIFF");
        // The count leaves out the tag and the field itself, 8 bytes.
        EXPECT_EQ(U32(wav, 4), wav.size() - 8);
        EXPECT_EQ(Tag(wav, 8), "WAVE");
        EXPECT_EQ(Tag(wav, 12), "fmt ");
        EXPECT_EQ(U32(wav, 16), 16u);
        EXPECT_EQ(U16(wav, 20), 1u);  // integer PCM
        EXPECT_EQ(U16(wav, 22), c.channels);
        EXPECT_EQ(U32(wav, 24), 48000u);
        EXPECT_EQ(U32(wav, 28), 48000u * 2u * c.channels);  // bytes per second
        EXPECT_EQ(U16(wav, 32), 2u * c.channels);           // bytes per frame
        EXPECT_EQ(U16(wav, 34), 16u);
        EXPECT_EQ(Tag(wav, 36), "data");
        EXPECT_EQ(U32(wav, 40), c.dataBytes);
    }
}

TEST(WavEncoderTest, FloatSamplesAreClampedAndRounded) {
    const std::vector<float> in = {0.0f, 1.0f, -1.0f, 0.5f, -0.5f, 1.5f, -3.0f, 1e-5f};
    // The scale is 32767 both ways, so -1 gives -32767. 0.5 scales to 16383.5 and rounds away from
    // zero to 16384; 1e-5 scales to 0.33 and becomes 0.
    const std::vector<std::int16_t> expected = {0, 32767, -32767, 16384, -16384, 32767, -32767, 0};
    const std::vector<std::uint8_t> wav = WavEncoder::Encode(AudioClip("f", 1, in));
    for (std::size_t i = 0; i < in.size(); ++i) {
        EXPECT_EQ(S16(wav, WavEncoder::kHeaderBytes + 2 * i), expected[i]) << "sample " << in[i];
    }
}

TEST(WavEncoderTest, Int16SamplesAreCopiedInterleaved) {
    // -32768 would not survive the float path's clamp. Swapped bytes would show too, as 1 would
    // read back as 256.
    const std::vector<std::int16_t> in = {-32768, 32767, 1, -1, 256, -256};
    const std::vector<std::uint8_t> wav = WavEncoder::Encode(AudioClip("i", 2, in));
    for (std::size_t i = 0; i < in.size(); ++i) EXPECT_EQ(S16(wav, WavEncoder::kHeaderBytes + 2 * i), in[i]);
}

}  // namespace
}  // namespace platform
