#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Everything that defines a synthesised clip (ClipSynthesizer): equal recipes give the same samples,
// so a recipe is the key under which a made clip is kept (ClipCache). Times in seconds, pitches in Hz,
// amplitudes in full scale before the clip is normalised to its peak. The orderings name their result
// type, so members whose own operator<=> is missing (a vector or a string in an older libc++) are
// compared through their < and ==.
struct ClipRecipe {
    // One sine component of a struck tone: frequency as a multiple of the tone's pitch.
    struct Partial {
        double ratio;
        double amplitude;
        double decaySeconds;  // time constant of the exponential decay

        std::partial_ordering operator<=>(const Partial&) const = default;
    };

    struct Tone {
        double startSeconds;
        double pitch;
        double gain;
        double attackSeconds;  // linear rise from silence, so a tone never starts with a jump
        // The pitch starts (1 + glide) times higher and settles with this time constant (0: steady).
        double glide = 0.0;
        double glideSeconds = 0.0;
        std::vector<Partial> partials = {};

        std::partial_ordering operator<=>(const Tone&) const = default;
    };

    // White noise through two band-pass stages whose centre moves exponentially from fromHz to toHz
    // between its start and the end of the clip, shaped by a fast rise and an exponential fall.
    struct NoiseBand {
        double startSeconds;
        double gain;
        double fromHz;
        double toHz;
        double damping;  // 1 / Q of each stage; larger is wider
        double riseSeconds;
        double decaySeconds;
        std::uint32_t seed;

        std::partial_ordering operator<=>(const NoiseBand&) const = default;
    };

    std::string name;
    double seconds;
    // The clip is scaled so that its loudest sample is this, in full scale: the level that balances
    // it against the clips it plays with (a pair started together sums under the mixer's ceiling).
    double peak = 0.8;
    // Mixed in this order, tones first.
    std::vector<Tone> tones = {};
    std::vector<NoiseBand> noiseBands = {};

    std::partial_ordering operator<=>(const ClipRecipe&) const = default;
};

}  // namespace platform
