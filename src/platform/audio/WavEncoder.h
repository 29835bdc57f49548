#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class AudioClip;

// A clip as the bytes of a RIFF/WAVE file: 16-bit little-endian PCM at the clip's rate and channel
// count, float samples clamped to [-1, 1] and rounded. What the device backend hands to the mixer,
// and what one writes to disk to listen to a clip.
class WavEncoder {
public:
    static constexpr std::size_t kHeaderBytes = 44;

    static std::vector<std::uint8_t> Encode(const AudioClip& clip);
};

}  // namespace platform
