#include "content/ClipRecipes.h"

#include <cstddef>
#include <iterator>
#include <utility>

namespace content {

namespace {

// Equal-tempered pitches, Hz.
constexpr double kC5 = 523.25, kE5 = 659.26, kG5 = 783.99;
constexpr double kC6 = 1046.50, kE6 = 1318.51, kG6 = 1567.98;
constexpr double kC7 = 2093.00, kE7 = 2637.02, kG7 = 3135.96, kC8 = 4186.01, kE8 = 5274.04;

// The clear shot's chime and its sparkle start together: at these levels their sum peaks at 0.86,
// under the mixer's ceiling, with the sparkle still bright over the chime.
constexpr double kChimePeak = 0.6;
constexpr double kSparklePeak = 0.35;

platform::ClipRecipe MakeSparkle() {
    platform::ClipRecipe recipe{.name = "ClearShotSparkle", .seconds = 0.32, .peak = kSparklePeak};
    const double pitches[] = {kC7, kE7, kG7, kC8, kE8};
    for (std::size_t i = 0; i < std::size(pitches); ++i) {
        // The last blip rings on a little: the sparkle's tail.
        const double decay = i + 1 == std::size(pitches) ? 0.05 : 0.018;
        recipe.tones.push_back({.startSeconds = 0.045 * static_cast<double>(i),
                                .pitch = pitches[i],
                                .gain = 1,
                                .attackSeconds = 0.002,
                                .partials = {{1.0, 1.0, decay}, {2.0, 0.2, 0.01}}});
    }
    return recipe;
}

platform::ClipRecipe MakeVictory() {
    platform::ClipRecipe recipe{.name = "Victory", .seconds = 1.45};
    const double arpeggio[] = {kC5, kE5, kG5};
    double start = 0.0;
    for (double pitch : arpeggio) {
        recipe.tones.push_back({.startSeconds = start,
                                .pitch = pitch,
                                .gain = 1,
                                .attackSeconds = 0.005,
                                .partials = {{1.0, 1.0, 0.22}, {2.0, 0.3, 0.11}, {3.0, 0.12, 0.07}}});
        start += 0.13;
    }
    for (const auto& [pitch, gain] : {std::pair{kC6, 1.0}, std::pair{kE6, 0.5}, std::pair{kG6, 0.5}}) {
        recipe.tones.push_back({.startSeconds = start,
                                .pitch = pitch,
                                .gain = gain,
                                .attackSeconds = 0.005,
                                .partials = {{1.0, 1.0, 0.35}, {2.0, 0.3, 0.17}, {3.0, 0.12, 0.11}}});
    }
    return recipe;
}

}  // namespace

const platform::ClipRecipe& ClipRecipes::HitWood() {
    static const platform::ClipRecipe recipe{
        .name = "HitWood",
        .seconds = 0.14,
        .tones = {{.startSeconds = 0,
                   .pitch = 520,
                   .gain = 1,
                   .attackSeconds = 0.001,
                   .glide = 0.08,
                   .glideSeconds = 0.01,
                   .partials = {{1.0, 1.0, 0.030}, {2.73, 0.45, 0.014}, {5.67, 0.2, 0.007}}}},
        .noiseBands = {{.startSeconds = 0,
                        .gain = 0.5,
                        .fromHz = 2500,
                        .toHz = 1800,
                        .damping = 1.0,
                        .riseSeconds = 0.0005,
                        .decaySeconds = 0.004,
                        .seed = 0x9e3779b9u}},
    };
    return recipe;
}

const platform::ClipRecipe& ClipRecipes::HitMetal() {
    // Partial ratios of a free bar: the clang of a rim or a pole.
    static const platform::ClipRecipe recipe{
        .name = "HitMetal",
        .seconds = 0.7,
        .tones =
            {{.startSeconds = 0,
              .pitch = 740,
              .gain = 1,
              .attackSeconds = 0.001,
              .partials = {{1.0, 1.0, 0.22}, {2.76, 0.55, 0.12}, {5.40, 0.3, 0.07}, {8.93, 0.15, 0.04}}}},
        .noiseBands = {{.startSeconds = 0,
                        .gain = 0.3,
                        .fromHz = 5000,
                        .toHz = 4000,
                        .damping = 0.8,
                        .riseSeconds = 0.0005,
                        .decaySeconds = 0.002,
                        .seed = 0x85ebca6bu}},
    };
    return recipe;
}

const platform::ClipRecipe& ClipRecipes::HitSoft() {
    static const platform::ClipRecipe recipe{
        .name = "HitSoft",
        .seconds = 0.18,
        .tones = {{.startSeconds = 0,
                   .pitch = 150,
                   .gain = 1,
                   .attackSeconds = 0.002,
                   .glide = 0.5,
                   .glideSeconds = 0.02,
                   .partials = {{1.0, 1.0, 0.045}, {2.0, 0.25, 0.025}}}},
        .noiseBands = {{.startSeconds = 0,
                        .gain = 0.4,
                        .fromHz = 500,
                        .toHz = 300,
                        .damping = 1.2,
                        .riseSeconds = 0.001,
                        .decaySeconds = 0.012,
                        .seed = 0xc2b2ae35u}},
    };
    return recipe;
}

const platform::ClipRecipe& ClipRecipes::DirtyShot() {
    static const platform::ClipRecipe recipe{
        .name = "DirtyShot",
        .seconds = 0.5,
        .noiseBands = {{.startSeconds = 0,
                        .gain = 1,
                        .fromHz = 2600,
                        .toHz = 600,
                        .damping = 0.9,
                        .riseSeconds = 0.04,
                        .decaySeconds = 0.12,
                        .seed = 0x27d4eb2fu}},
    };
    return recipe;
}

const platform::ClipRecipe& ClipRecipes::ClearShot() {
    static const platform::ClipRecipe recipe{
        .name = "ClearShot",
        .seconds = 1.2,
        .peak = kChimePeak,
        .tones = {{.startSeconds = 0,
                   .pitch = kC6,
                   .gain = 1,
                   .attackSeconds = 0.004,
                   .partials = {{1.0, 1.0, 0.40}, {2.0, 0.45, 0.25}, {3.0, 0.25, 0.16}, {4.2, 0.12, 0.09}}}},
    };
    return recipe;
}

const platform::ClipRecipe& ClipRecipes::ClearShotSparkle() {
    static const platform::ClipRecipe recipe = MakeSparkle();
    return recipe;
}

const platform::ClipRecipe& ClipRecipes::Victory() {
    static const platform::ClipRecipe recipe = MakeVictory();
    return recipe;
}

}  // namespace content
