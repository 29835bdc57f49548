#include "platform/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace platform {

PeakLimiter::PeakLimiter(int channels, std::size_t lookaheadFrames, double releaseFrames, float ceiling)
    : channels_(std::max(channels, 1)),
      window_(std::max<std::size_t>(lookaheadFrames, 1)),
      ceiling_(ceiling),
      recovery_(1.0 - std::exp(-1.0 / std::max(releaseFrames, 1.0))),
      delay_((window_ - 1) * static_cast<std::size_t>(channels_), 0.0f),
      candidates_(window_),
      smoothing_(window_, 1.0),
      smoothingSum_(static_cast<double>(window_)) {}

PeakLimiter PeakLimiter::ForMix(int channels, int frequency) {
    return PeakLimiter(channels, static_cast<std::size_t>(std::lround(kMixLookaheadSeconds * frequency)),
                       kMixReleaseSeconds * frequency);
}

float PeakLimiter::WantedGain(const float* frame) const {
    float peak = 0.0f;
    for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::abs(frame[c]));
    return peak > ceiling_ ? ceiling_ / peak : 1.0f;
}

float PeakLimiter::HeldGain(float wanted) {
    const auto at = [this](std::size_t i) -> Candidate& { return candidates_[(oldest_ + i) % window_]; };
    // The frame that left the window goes first, so the ring always has room for the new one.
    if (count_ > 0 && at(0).frame + window_ <= frame_) {
        oldest_ = (oldest_ + 1) % window_;
        --count_;
    }
    // A newer candidate at most as large makes the older ones irrelevant for the rest of their time.
    while (count_ > 0 && at(count_ - 1).wanted >= wanted) --count_;
    at(count_++) = {frame_, wanted};
    ++frame_;
    return at(0).wanted;
}

float PeakLimiter::Scaled(float sample) const {
    // The gain brings the sample to the ceiling at most, but the product may round one step over.
    return std::clamp(sample * gain_, -ceiling_, ceiling_);
}

void PeakLimiter::Process(std::span<float> interleaved) {
    const auto channels = static_cast<std::size_t>(channels_);
    const std::size_t frames = interleaved.size() / channels;
    const std::size_t delayFrames = window_ - 1;
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = interleaved.data() + f * channels;
        const float held = HeldGain(WantedGain(frame));
        released_ = std::min(static_cast<double>(held), released_ + (1.0 - released_) * recovery_);

        smoothingSum_ += released_ - smoothing_[smoothingAt_];
        smoothing_[smoothingAt_] = released_;
        if (++smoothingAt_ == window_) {
            // Summed afresh once a window, so rounding never builds up over a long run.
            smoothingAt_ = 0;
            smoothingSum_ = std::accumulate(smoothing_.begin(), smoothing_.end(), 0.0);
        }
        gain_ = static_cast<float>(std::min(1.0, smoothingSum_ / static_cast<double>(window_)));

        if (delayFrames == 0) {
            for (std::size_t c = 0; c < channels; ++c) frame[c] = Scaled(frame[c]);
            continue;
        }
        float* delayed = delay_.data() + delayAt_ * channels;
        for (std::size_t c = 0; c < channels; ++c) {
            const float in = frame[c];
            frame[c] = Scaled(delayed[c]);
            delayed[c] = in;
        }
        delayAt_ = (delayAt_ + 1) % delayFrames;
    }
}

}  // namespace platform
