#pragma once

#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

// Renders plays of clips into one buffer the way the sound device mixes them: interleaved stereo
// at AudioClip::kSampleRate, each clip at its volume (a mono clip on both channels), summed in float
// and, unless asked not to, through the device mix's PeakLimiter (PeakLimiter::ForMix). For tests and
// tools that must hear what a player would; the device itself mixes through SDL_mixer.
class MixRender {
public:
    struct Play {
        AudioClip clip;
        float volume = 1.0f;  // 0 to 1
        double atSeconds = 0.0;
    };

    // `seconds` of the mix from time 0; a play that starts before 0 or runs past the end is cut. The
    // limiter's latency is made up, so its output lines up with the plays.
    static std::vector<float> Render(std::span<const Play> plays, double seconds, bool limited = true);
};

}  // namespace platform
