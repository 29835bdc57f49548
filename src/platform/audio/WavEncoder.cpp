/*
 * Builds the WAV bytes front to back in one vector: the header, with its sizes worked out before
 * any sample is written, then the samples. The Put helpers only append, so the order of calls in
 * Encode is the file's layout. Both sample formats end in Put16, which fixes the byte order
 * whatever the host's.
 */
#include "platform/audio/WavEncoder.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace platform {

namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint32_t kFmtChunkBytes = 16;

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xffff));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767.
std::int16_t ToInt16(float sample) {
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

}  // namespace

std::vector<std::uint8_t> WavEncoder::Encode(const AudioClip& clip) {
    const auto channels = static_cast<std::uint16_t>(clip.channels());
    // Bytes for one sample on every channel: stereo gives 2 * 16 / 8 = 4.
    const auto blockAlign = static_cast<std::uint16_t>(channels * kBitsPerSample / 8);
    const auto dataBytes = static_cast<std::uint32_t>(clip.sampleCount() * (kBitsPerSample / 8));

    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and this field, 8 bytes together: 100 data bytes give
    // 36 + 100 = 136.
    Put32(out, static_cast<std::uint32_t>(kHeaderBytes - 8) + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, kFmtChunkBytes);
    Put16(out, kPcmFormat);
    Put16(out, channels);
    Put32(out, AudioClip::kSampleRate);
    Put32(out, AudioClip::kSampleRate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, kBitsPerSample);
    PutTag(out, "data");
    Put32(out, dataBytes);

    if (clip.isFloat()) {
        for (float s : clip.floatSamples()) Put16(out, static_cast<std::uint16_t>(ToInt16(s)));
    } else {
        for (std::int16_t s : clip.int16Samples()) Put16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}

}  // namespace platform
