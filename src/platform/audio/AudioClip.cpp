/*
 * Holds PCM in a shared block that is either filled at construction or left with a function that
 * makes the samples on first read. Name, channels and count are fixed from the start, so only
 * reading samples goes through Made(), which runs that function under a once flag. The ready flag
 * lets later reads skip it.
 */
#include "platform/audio/AudioClip.h"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace platform {

namespace {
// Maps -32768 to exactly -1, 16384 to 0.5 and 32767 to just under 1.
constexpr float kInt16Scale = 1.0f / 32768.0f;
}  // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : data_(Make(std::move(name), channels, std::move(samples))) {}

AudioClip::AudioClip(std::string name, int channels, std::vector<std::int16_t> samples)
    : data_(Make(std::move(name), channels, std::move(samples))) {}

std::shared_ptr<const AudioClip::Data> AudioClip::Make(std::string name, int channels, Samples samples) {
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument(
            fmt::format("audio clip {}: {} channels (1 or 2 expected)", name, channels));
    }
    const std::size_t count = std::visit([](const auto& s) { return s.size(); }, samples);
    // Five samples in stereo leave a remainder of 1 and are refused; an empty vector passes.
    if (count % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument(fmt::format(
            "audio clip {}: {} samples do not make whole {}-channel frames", name, count, channels));
    }
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    data->channels = channels;
    // Must be read before the samples are moved away below.
    data->isFloat = std::holds_alternative<std::vector<float>>(samples);
    data->count = count;
    data->samples = std::move(samples);
    // Relaxed is enough here: no other thread can see the block until it is returned.
    data->ready.store(true, std::memory_order_relaxed);
    return data;
}

AudioClip AudioClip::Deferred(std::string name, std::size_t frames,
                              std::function<std::vector<float>()> make) {
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    // Data's defaults are mono and float, so the frame count is also the sample count.
    data->count = frames;
    data->make = std::move(make);
    AudioClip clip;
    clip.data_ = std::move(data);
    return clip;
}

const AudioClip::Samples& AudioClip::Made() const {
    if (data_->ready.load(std::memory_order_acquire)) return data_->samples;
    // If making the samples throws, the once flag stays unset and the next read tries again.
    std::call_once(data_->once, [data = data_.get()] {
        std::vector<float> samples = data->make();
        if (samples.size() != data->count) {
            throw std::logic_error(fmt::format("audio clip {}: {} samples made, {} promised", data->name,
                                               samples.size(), data->count));
        }
        data->samples = std::move(samples);
        // Frees whatever the function captured, as it is not called again.
        data->make = nullptr;
        // Set last: a thread that sees true through the acquire load also sees the finished
        // samples.
        data->ready.store(true, std::memory_order_release);
    });
    return data_->samples;
}

bool AudioClip::made() const {
    return !data_ || data_->ready.load(std::memory_order_acquire);
}

const std::string& AudioClip::name() const {
    // Static, so that the returned reference stays valid for a clip without data.
    static const std::string none;
    return data_ ? data_->name : none;
}

std::span<const float> AudioClip::floatSamples() const {
    if (!data_) return {};
    if (const auto* s = std::get_if<std::vector<float>>(&Made())) return *s;
    return {};
}

std::span<const std::int16_t> AudioClip::int16Samples() const {
    if (!data_) return {};
    if (const auto* s = std::get_if<std::vector<std::int16_t>>(&Made())) return *s;
    return {};
}

std::size_t AudioClip::sampleCount() const {
    return data_ ? data_->count : 0;
}

// The index must be below sampleCount(); it is not checked.
float AudioClip::Sample(std::size_t index) const {
    if (isFloat()) return floatSamples()[index];
    return static_cast<float>(int16Samples()[index]) * kInt16Scale;
}

}  // namespace platform
