/*
 * Adds each play into a zeroed stereo buffer at its rounded start frame, then limits the finished
 * sum in one pass with a limiter built for that call.
 */
#include "platform/audio/MixRender.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/audio/PeakLimiter.h"

namespace platform {

std::vector<float> MixRender::Render(std::span<const Play> plays, double seconds, bool limited) {
    constexpr std::size_t kChannels = 2;
    const auto frames = static_cast<std::size_t>(std::max(0.0, seconds) * AudioClip::kSampleRate);
    PeakLimiter limiter = PeakLimiter::ForMix(static_cast<int>(kChannels), AudioClip::kSampleRate);
    const std::size_t latency = limited ? limiter.latencyFrames() : 0;
    // The extra silent frames at the end push the last real frames out of the limiter's delay.
    std::vector<float> mix((frames + latency) * kChannels, 0.0f);
    for (const Play& play : plays) {
        const auto start = static_cast<long long>(std::llround(play.atSeconds * AudioClip::kSampleRate));
        const auto channels = static_cast<std::size_t>(play.clip.channels());
        const float volume = std::clamp(play.volume, 0.0f, 1.0f);
        for (std::size_t f = 0; f < play.clip.frames(); ++f) {
            const long long at = start + static_cast<long long>(f);
            // With start -3, frames 0 to 2 are skipped and frame 3 lands at 0.
            if (at < 0) continue;
            if (static_cast<std::size_t>(at) >= frames) break;
            for (std::size_t c = 0; c < kChannels; ++c) {
                // Mono gives min(c, 0) = 0 for both sides; channels past the second are ignored.
                const std::size_t from = f * channels + std::min(c, channels - 1);
                mix[static_cast<std::size_t>(at) * kChannels + c] += volume * play.clip.Sample(from);
            }
        }
    }
    if (!limited) return mix;
    limiter.Process(mix);
    // Drops the limiter's initial silence, leaving exactly `frames` frames.
    mix.erase(mix.begin(), mix.begin() + static_cast<std::ptrdiff_t>(latency * kChannels));
    return mix;
}

}  // namespace platform
