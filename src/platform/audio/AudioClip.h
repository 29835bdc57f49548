#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A named, immutable piece of PCM at kSampleRate: mono or interleaved stereo, float samples in
// [-1, 1] or int16. Copies share the samples, so passing clips around never copies sound data.
// A default-constructed clip is "no clip": empty, nameless.
class AudioClip {
public:
    static constexpr int kSampleRate = 48000;

    AudioClip() = default;
    // Throws std::invalid_argument unless channels is 1 or 2 and the samples fill whole frames.
    AudioClip(std::string name, int channels, std::vector<float> samples);
    AudioClip(std::string name, int channels, std::vector<std::int16_t> samples);

    const std::string& name() const;
    int channels() const { return data_ ? data_->channels : 1; }
    // Frames are samples per channel.
    std::size_t frames() const { return sampleCount() / static_cast<std::size_t>(channels()); }
    double lengthSeconds() const { return static_cast<double>(frames()) / kSampleRate; }
    bool empty() const { return frames() == 0; }

    bool isFloat() const { return data_ && std::holds_alternative<std::vector<float>>(data_->samples); }
    // The stored samples, interleaved; each is empty unless the clip is stored in that format.
    std::span<const float> floatSamples() const;
    std::span<const std::int16_t> int16Samples() const;
    std::size_t sampleCount() const;
    // Interleaved sample `index` as a float in [-1, 1], whatever the storage.
    float Sample(std::size_t index) const;

private:
    struct Data {
        std::string name;
        int channels = 1;
        std::variant<std::vector<float>, std::vector<std::int16_t>> samples;
    };

    static std::shared_ptr<const Data> Make(
        std::string name, int channels, std::variant<std::vector<float>, std::vector<std::int16_t>> samples);

    std::shared_ptr<const Data> data_;
};

}  // namespace platform
