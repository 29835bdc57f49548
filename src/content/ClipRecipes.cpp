/*
 * Describes the game's sound effects as data: each recipe lists tones, built from partials, and
 * bands of noise, with their timing and levels; no samples are computed here. Fixed sounds are
 * written out in their accessors, while those with a pattern of notes or strengths come from the
 * Make helpers. Apart from HitPitches, which returns new recipes by value, the accessors build
 * their result once, on the first call, and then hand out a reference to that same constant
 * object.
 */
#include "content/ClipRecipes.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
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
// The two peaks add up to 0.95, which the sum would reach only if both crested at the same moment.
// A change to either level, or to the timing of either recipe, makes the measured 0.86 out of
// date.
constexpr double kSparklePeak = 0.35;

platform::ClipRecipe MakeSparkle() {
    platform::ClipRecipe recipe{.name = "ClearShotSparkle", .seconds = 0.32, .peak = kSparklePeak};
    const double pitches[] = {kC7, kE7, kG7, kC8, kE8};
    // The blips start 45 ms apart, at 0, 0.045, 0.09, 0.135 and 0.18 seconds. The last one so has
    // 0.14 seconds of the clip left for its longer decay; another pitch in the list would need a
    // longer clip.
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
    // Moves on by 0.13 after each arpeggio note, so the notes start at 0, 0.13 and 0.26 and the
    // loop leaves it at 0.39, where the closing chord begins.
    double start = 0.0;
    for (double pitch : arpeggio) {
        recipe.tones.push_back({.startSeconds = start,
                                .pitch = pitch,
                                .gain = 1,
                                .attackSeconds = 0.005,
                                .partials = {{1.0, 1.0, 0.22}, {2.0, 0.3, 0.11}, {3.0, 0.12, 0.07}}});
        start += 0.13;
    }
    // The start no longer moves, so these three sound together. The upper two have half the gain,
    // which keeps the C on top of the chord's balance, and 1.06 seconds of the clip remain for it
    // to ring out.
    for (const auto& [pitch, gain] : {std::pair{kC6, 1.0}, std::pair{kE6, 0.5}, std::pair{kG6, 0.5}}) {
        recipe.tones.push_back({.startSeconds = start,
                                .pitch = pitch,
                                .gain = gain,
                                .attackSeconds = 0.005,
                                .partials = {{1.0, 1.0, 0.35}, {2.0, 0.3, 0.17}, {3.0, 0.12, 0.11}}});
    }
    return recipe;
}

// Equal-tempered steps up from a pitch: 2^(n/12), written out so that every machine gives the
// same recipe.
constexpr double kSemitone[] = {1.0,         1.059463094, 1.122462048, 1.189207115, 1.259921050,
                                1.334839854, 1.414213562, 1.498307077, 1.587401052, 1.681792831,
                                1.781797436, 1.887748625, 2.0};
// Kept apart because kSemitone only goes upwards from its index 0. It is an octave below ten steps
// up: 1.781797436 / 2.
constexpr double kTwoDown = 0.890898718;  // 2^(-2/12)

// `recipe` played `ratio` times higher, named `name`.
platform::ClipRecipe Pitched(const platform::ClipRecipe& recipe, double ratio, std::string name) {
    // Works on a copy, so the source recipe stays as it was. Only frequencies change: start times,
    // decays, gains and the clip's length are kept, unlike in a recording played faster, which
    // would also get shorter.
    platform::ClipRecipe pitched = recipe;
    pitched.name = std::move(name);
    // Partials are given as multiples of the tone's pitch, so they move along without being
    // touched.
    for (platform::ClipRecipe::Tone& tone : pitched.tones) tone.pitch *= ratio;
    // The noise has to shift by the same ratio to keep its place relative to the tone. At two
    // semitones down, a band from 2500 Hz starts at about 2227 Hz.
    for (platform::ClipRecipe::NoiseBand& band : pitched.noiseBands) {
        band.fromHz *= ratio;
        band.toHz *= ratio;
    }
    return pitched;
}

// A stronger throw gives a longer, brighter and slower swelling whoosh. From strength 0 to 2 the
// clip grows from 0.3 to 0.45 seconds, and the main band's sweep goes from 350-1500 Hz to 550-2900
// Hz. The second band lies higher at half the gain, with a rise and decay that do not depend on
// strength, as a short edge on the main sweep. Adding the strength to the seeds gives each whoosh
// its own noise.
platform::ClipRecipe MakeWhoosh(int strength) {
    const double s = static_cast<double>(strength);
    const double seconds = 0.3 + 0.075 * s;
    return {.name = "ThrowWhoosh" + std::to_string(strength),
            .seconds = seconds,
            .peak = 0.75,
            .noiseBands = {{.startSeconds = 0,
                            .gain = 1,
                            .fromHz = 350 + 100 * s,
                            .toHz = 1500 + 700 * s,
                            .damping = 0.7,
                            .riseSeconds = 0.08 + 0.02 * s,
                            .decaySeconds = 0.09 + 0.03 * s,
                            .seed = 0x3c6ef372u + static_cast<std::uint32_t>(strength)},
                           {.startSeconds = 0.02,
                            .gain = 0.5,
                            .fromHz = 700 + 200 * s,
                            .toHz = 3000 + 1000 * s,
                            .damping = 0.5,
                            .riseSeconds = 0.05,
                            .decaySeconds = 0.05,
                            .seed = 0xa54ff53au + static_cast<std::uint32_t>(strength)}}};
}

// Takes steps 0 to 7, one for each entry of the scale below; the step is used as an index without
// a check.
platform::ClipRecipe MakeCoinTick(int step) {
    // The major scale from B6: a run of coins climbs it.
    constexpr int kScale[] = {0, 2, 4, 5, 7, 9, 11, 12};
    // The scale gives semitones and kSemitone turns them into a ratio. Step 2 is 4 semitones, a
    // ratio of 1.25992, so the first note rises from 1975.53 to about 2489 Hz; step 7 is the full
    // octave, a ratio of 2.
    const double up = kSemitone[kScale[step]];
    platform::ClipRecipe recipe{.name = "CoinTick" + std::to_string(step), .seconds = 0.3, .peak = 0.49};
    recipe.tones.push_back({.startSeconds = 0,
                            .pitch = 1975.53 * up,
                            .gain = 0.7,
                            .attackSeconds = 0.001,
                            .partials = {{1.0, 1.0, 0.03}, {2.0, 0.15, 0.015}}});
    // The second note is a fourth above the first, louder and longer. It enters after 55 ms, when
    // the first, with its decay of 0.03, has mostly faded. Both are scaled by the same ratio, so
    // the interval is the same at each step.
    recipe.tones.push_back({.startSeconds = 0.055,
                            .pitch = 2637.02 * up,
                            .gain = 1,
                            .attackSeconds = 0.001,
                            .partials = {{1.0, 1.0, 0.08}, {2.0, 0.12, 0.03}}});
    return recipe;
}

platform::ClipRecipe MakeLoseSting() {
    // G4, E flat 4, C4: down a minor triad, the last note held and darker.
    platform::ClipRecipe recipe{.name = "LoseSting", .seconds = 1.3, .peak = 0.45};
    const double notes[] = {392.00, 311.13, 261.63};
    for (std::size_t i = 0; i < std::size(notes); ++i) {
        // The last note, from 0.4 seconds on, has full gain, a glide and a much longer decay. Its
        // third partial still decays in 0.06 like that of the other notes, so the brightness goes
        // early and the low partials carry the held end.
        const bool last = i + 1 == std::size(notes);
        recipe.tones.push_back(
            {.startSeconds = 0.2 * static_cast<double>(i),
             .pitch = notes[i],
             .gain = last ? 1.0 : 0.8,
             .attackSeconds = 0.01,
             .glide = last ? -0.03 : 0.0,
             .glideSeconds = last ? 0.4 : 0.0,
             .partials = {{1.0, 1.0, last ? 0.4 : 0.14}, {2.0, 0.35, last ? 0.2 : 0.08}, {3.0, 0.2, 0.06}}});
    }
    return recipe;
}

}  // namespace

// The upper partials, near 1420 and 2948 Hz, are no whole multiples of 520 and die away faster
// than the fundamental, so it sounds as a knock rather than a note. The noise, with its 4 ms
// decay, only adds the click of the contact.
const platform::ClipRecipe& ClipRecipes::HitWood() {
    static const platform::ClipRecipe recipe{
        .name = "HitWood",
        .seconds = 0.14,
        .peak = 0.85,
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

// The fundamental decays about seven times as slowly as that of HitWood, 0.22 against 0.030, which
// is why the clip needs 0.7 seconds instead of 0.14. Shortening it would cut off the ring.
const platform::ClipRecipe& ClipRecipes::HitMetal() {
    // Partial ratios of a free bar: the clang of a rim or a pole.
    static const platform::ClipRecipe recipe{
        .name = "HitMetal",
        .seconds = 0.7,
        .peak = 0.63,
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

// Dull because everything lies low: partials at 150 and 300 Hz, and noise that falls from 500 to
// 300 Hz. The noise decays more slowly than in the harder hits, so it pads the thud instead of
// clicking.
const platform::ClipRecipe& ClipRecipes::HitSoft() {
    static const platform::ClipRecipe recipe{
        .name = "HitSoft",
        .seconds = 0.18,
        .peak = 0.57,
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

// Noise alone, without a tone, so it has no pitch to set against the chime of ClearShot. The band
// sweeps down from 2600 to 600 Hz after a soft 40 ms rise. The peak is left at the recipe type's
// default.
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

// The partial at 4.2 lies a little off a whole multiple, which gives the chime a touch of bell.
// The second partial, 2093 Hz, is the C7 on which the sparkle starts, so the two recipes blend
// when played together.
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

// Gives the variants two semitones down, two up and four up, in that order and without the
// original. HitWood's 520 Hz becomes about 463, 584 and 655 Hz, under the names "HitWood-2",
// "HitWood+2" and "HitWood+4".
std::vector<platform::ClipRecipe> ClipRecipes::HitPitches(const platform::ClipRecipe& hit) {
    return {Pitched(hit, kTwoDown, hit.name + "-2"), Pitched(hit, kSemitone[2], hit.name + "+2"),
            Pitched(hit, kSemitone[4], hit.name + "+4")};
}

// The index in the list is the strength, from weakest to strongest, so the order matters.
const std::vector<platform::ClipRecipe>& ClipRecipes::ThrowWhooshes() {
    static const std::vector<platform::ClipRecipe> recipes{MakeWhoosh(0), MakeWhoosh(1), MakeWhoosh(2)};
    return recipes;
}

// Two events in one clip: a long gliding tone for the fall, then a thud at 0.42 seconds. The thud
// is made of the second tone and the noise band, whose start times have to stay equal or it would
// split in two. The 0.28 seconds after it leave room for its decay.
const platform::ClipRecipe& ClipRecipes::BallFell() {
    static const platform::ClipRecipe recipe{
        .name = "BallFell",
        .seconds = 0.7,
        .peak = 0.4,
        .tones = {{.startSeconds = 0,
                   .pitch = 160,
                   .gain = 1,
                   .attackSeconds = 0.01,
                   .glide = 1.6,
                   .glideSeconds = 0.18,
                   .partials = {{1.0, 1.0, 0.22}, {2.0, 0.3, 0.1}, {3.0, 0.12, 0.06}}},
                  {.startSeconds = 0.42,
                   .pitch = 70,
                   .gain = 0.8,
                   .attackSeconds = 0.002,
                   .glide = 0.5,
                   .glideSeconds = 0.02,
                   .partials = {{1.0, 1.0, 0.06}, {2.0, 0.3, 0.03}}}},
        .noiseBands = {{.startSeconds = 0.42,
                        .gain = 0.4,
                        .fromHz = 400,
                        .toHz = 250,
                        .damping = 1.2,
                        .riseSeconds = 0.001,
                        .decaySeconds = 0.02,
                        .seed = 0x510e527fu}},
    };
    return recipe;
}

// Kept very short, with a half-millisecond attack and decays of 22 ms or less, so that quick
// presses in a row stay distinct.
const platform::ClipRecipe& ClipRecipes::ButtonClick() {
    static const platform::ClipRecipe recipe{
        .name = "ButtonClick",
        .seconds = 0.08,
        .peak = 0.75,
        .tones = {{.startSeconds = 0,
                   .pitch = 1400,
                   .gain = 1,
                   .attackSeconds = 0.0005,
                   .partials = {{1.0, 1.0, 0.022}, {2.4, 0.35, 0.008}}}},
        .noiseBands = {{.startSeconds = 0,
                        .gain = 0.5,
                        .fromHz = 4500,
                        .toHz = 3500,
                        .damping = 0.8,
                        .riseSeconds = 0.0003,
                        .decaySeconds = 0.002,
                        .seed = 0x9b05688cu}},
    };
    return recipe;
}

const std::vector<platform::ClipRecipe>& ClipRecipes::CoinTicks() {
    // Built by a lambda that runs once, so the whole list is ready before a reference to it is
    // returned. The index is the scale step; the count of 8 has to match the length of kScale in
    // MakeCoinTick.
    static const std::vector<platform::ClipRecipe> recipes = [] {
        std::vector<platform::ClipRecipe> ticks;
        for (int step = 0; step < 8; ++step) ticks.push_back(MakeCoinTick(step));
        return ticks;
    }();
    return recipes;
}

// The noise leads and the tone, at 0.7 of its gain, supports it. The band opens upwards from 600
// to 2200 Hz, which gives the sense of taking off.
const platform::ClipRecipe& ClipRecipes::Jump() {
    static const platform::ClipRecipe recipe{
        .name = "Jump",
        .seconds = 0.25,
        .peak = 0.5,
        .tones = {{.startSeconds = 0,
                   .pitch = 420,
                   .gain = 0.7,
                   .attackSeconds = 0.004,
                   .glide = -0.45,
                   .glideSeconds = 0.05,
                   .partials = {{1.0, 1.0, 0.06}, {2.0, 0.25, 0.03}}}},
        .noiseBands = {{.startSeconds = 0,
                        .gain = 1,
                        .fromHz = 600,
                        .toHz = 2200,
                        .damping = 0.8,
                        .riseSeconds = 0.03,
                        .decaySeconds = 0.05,
                        .seed = 0x1f83d9abu}},
    };
    return recipe;
}

// The counterpart to Jump: here a low 95 Hz tone leads and the quieter noise falls from 700 to 300
// Hz. The attack is 2 ms and the noise rises in 1 ms, so the landing is heard as an impact instead
// of a swell.
const platform::ClipRecipe& ClipRecipes::Land() {
    static const platform::ClipRecipe recipe{
        .name = "Land",
        .seconds = 0.25,
        .peak = 0.56,
        .tones = {{.startSeconds = 0,
                   .pitch = 95,
                   .gain = 1,
                   .attackSeconds = 0.002,
                   .glide = 0.6,
                   .glideSeconds = 0.015,
                   .partials = {{1.0, 1.0, 0.05}, {2.1, 0.3, 0.025}}}},
        .noiseBands = {{.startSeconds = 0,
                        .gain = 0.6,
                        .fromHz = 700,
                        .toHz = 300,
                        .damping = 1.2,
                        .riseSeconds = 0.001,
                        .decaySeconds = 0.02,
                        .seed = 0x5be0cd19u}},
    };
    return recipe;
}

// Swells instead of striking: the tone takes 0.25 seconds to come in and the noise 0.3, a good
// part of the 0.8 second clip. The tone stays in the background at a gain of 0.35, and its partial
// at 1.5 adds a fifth, 330 Hz over 220.
const platform::ClipRecipe& ClipRecipes::StepRise() {
    static const platform::ClipRecipe recipe{
        .name = "StepRise",
        .seconds = 0.8,
        .peak = 0.6,
        .tones = {{.startSeconds = 0,
                   .pitch = 220,
                   .gain = 0.35,
                   .attackSeconds = 0.25,
                   .glide = -0.4,
                   .glideSeconds = 0.3,
                   .partials = {{1.0, 1.0, 0.25}, {1.5, 0.4, 0.2}}}},
        .noiseBands = {{.startSeconds = 0,
                        .gain = 1,
                        .fromHz = 250,
                        .toHz = 1600,
                        .damping = 0.6,
                        .riseSeconds = 0.3,
                        .decaySeconds = 0.35,
                        .seed = 0x6a09e667u}},
    };
    return recipe;
}

const platform::ClipRecipe& ClipRecipes::LoseSting() {
    static const platform::ClipRecipe recipe = MakeLoseSting();
    return recipe;
}

}  // namespace content
