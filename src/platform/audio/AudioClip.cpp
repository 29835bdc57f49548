#include "platform/audio/AudioClip.h"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace platform {

namespace {
constexpr float kInt16Scale = 1.0f / 32768.0f;
}  // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : data_(Make(std::move(name), channels, std::move(samples))) {}

AudioClip::AudioClip(std::string name, int channels, std::vector<std::int16_t> samples)
    : data_(Make(std::move(name), channels, std::move(samples))) {}

std::shared_ptr<const AudioClip::Data> AudioClip::Make(
    std::string name, int channels, std::variant<std::vector<float>, std::vector<std::int16_t>> samples) {
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument(
            fmt::format("audio clip {}: {} channels (1 or 2 expected)", name, channels));
    }
    const std::size_t count = std::visit([](const auto& s) { return s.size(); }, samples);
    if (count % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument(fmt::format(
            "audio clip {}: {} samples do not make whole {}-channel frames", name, count, channels));
    }
    return std::make_shared<const Data>(Data{std::move(name), channels, std::move(samples)});
}

const std::string& AudioClip::name() const {
    static const std::string none;
    return data_ ? data_->name : none;
}

std::span<const float> AudioClip::floatSamples() const {
    if (!data_) return {};
    if (const auto* s = std::get_if<std::vector<float>>(&data_->samples)) return *s;
    return {};
}

std::span<const std::int16_t> AudioClip::int16Samples() const {
    if (!data_) return {};
    if (const auto* s = std::get_if<std::vector<std::int16_t>>(&data_->samples)) return *s;
    return {};
}

std::size_t AudioClip::sampleCount() const {
    if (!data_) return 0;
    return std::visit([](const auto& s) { return s.size(); }, data_->samples);
}

float AudioClip::Sample(std::size_t index) const {
    if (isFloat()) return floatSamples()[index];
    return static_cast<float>(int16Samples()[index]) * kInt16Scale;
}

}  // namespace platform
