#pragma once

#include <cstddef>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipRecipe.h"

namespace platform {

// Makes sounds in code from a recipe: mono float clips at AudioClip::kSampleRate, named as the
// recipe. Every clip fades in and out over a few milliseconds (no click at either end) and peaks at
// the recipe's peak. The same recipe gives the same samples, bit for bit, on every machine and standard
// library (only basic arithmetic, see PortableMath). Each call synthesises anew; ClipCache keeps the clips.
//
// Partials and noise run on recurrences (a decay factor, a rotating phasor, a geometric sweep) rather
// than exp and sin per sample, and each stops once its envelope falls below kCutoff, so a clip costs
// about as many samples as it is audible.
class ClipSynthesizer {
public:
    // -100 dB of full scale (a recipe amplitude of 1), before the clip is normalised to its peak.
    static constexpr double kCutoff = 1e-5;

    // Throws std::invalid_argument naming the recipe and the part of it that cannot be played: a
    // length, time, pitch or damping that is not positive and finite, a frequency at or above the
    // Nyquist limit, or a peak outside (0, 1].
    static AudioClip Synthesize(const ClipRecipe& recipe);
    // The clip Synthesize makes, but synthesised only when its samples are first read; the recipe is
    // checked at once, throwing as Synthesize does.
    static AudioClip Deferred(const ClipRecipe& recipe);
    // Checks `recipe` as Synthesize does and gives the frames its clip has.
    static std::size_t Frames(const ClipRecipe& recipe);
    // The samples Synthesize puts in its clip.
    static std::vector<float> Samples(const ClipRecipe& recipe);
};

}  // namespace platform
