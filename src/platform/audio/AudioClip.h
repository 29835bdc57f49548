#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A named, immutable piece of PCM at kSampleRate: mono or interleaved stereo, float samples in
// [-1, 1] or int16. Copies share the samples, so passing clips around never copies sound data.
// A default-constructed clip is "no clip": empty, nameless. A deferred clip knows its name and length
// at once and makes its samples when they are first read, once for all its copies, from any thread.
class AudioClip {
public:
    static constexpr int kSampleRate = 48000;

    AudioClip() = default;
    // Throws std::invalid_argument unless channels is 1 or 2 and the samples fill whole frames.
    AudioClip(std::string name, int channels, std::vector<float> samples);
    AudioClip(std::string name, int channels, std::vector<std::int16_t> samples);
    // A mono float clip of `frames` frames whose samples `make` returns (exactly that many) when first
    // read.
    static AudioClip Deferred(std::string name, std::size_t frames, std::function<std::vector<float>()> make);

    const std::string& name() const;
    int channels() const { return data_ ? data_->channels : 1; }
    // Frames are samples per channel.
    std::size_t frames() const { return sampleCount() / static_cast<std::size_t>(channels()); }
    double lengthSeconds() const { return static_cast<double>(frames()) / kSampleRate; }
    bool empty() const { return frames() == 0; }

    bool isFloat() const { return data_ && data_->isFloat; }
    // The stored samples, interleaved; each is empty unless the clip is stored in that format.
    std::span<const float> floatSamples() const;
    std::span<const std::int16_t> int16Samples() const;
    std::size_t sampleCount() const;
    // Interleaved sample `index` as a float in [-1, 1], whatever the storage.
    float Sample(std::size_t index) const;
    // Whether the samples are there: false for a deferred clip nothing has read yet.
    bool made() const;

private:
    using Samples = std::variant<std::vector<float>, std::vector<std::int16_t>>;
    struct Data {
        std::string name;
        int channels = 1;
        bool isFloat = true;
        std::size_t count = 0;
        // Until made: what makes the samples, once.
        mutable std::atomic<bool> ready{false};
        mutable std::once_flag once;
        mutable std::function<std::vector<float>()> make;
        mutable Samples samples;
    };

    static std::shared_ptr<const Data> Make(std::string name, int channels, Samples samples);
    // The samples, made first if they are deferred.
    const Samples& Made() const;

    std::shared_ptr<const Data> data_;
};

}  // namespace platform
