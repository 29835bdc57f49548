#pragma once

#include <vector>

#include "platform/audio/ClipRecipe.h"

namespace content {

// The game's sounds as recipes for ClipSynthesizer; each is named after the function that gives it
// (a variant adds its place: "CoinTick3"). The peaks balance them: over its loudest 50 ms every clip
// is about as loud as the others, the two stings (a clear shot, a won level) a little louder.
class ClipRecipes {
public:
    // Ball hits: short percussive knocks that differ in pitch and decay.
    static const platform::ClipRecipe& HitWood();   // dry, mid-pitched knock, 0.14 s
    static const platform::ClipRecipe& HitMetal();  // ringing inharmonic clang, 0.7 s
    static const platform::ClipRecipe& HitSoft();   // low, dull thump, 0.18 s
    // A hit again a little lower and higher (-2, +2 and +4 semitones, in that order), so a run of
    // bounces never repeats one sample.
    static std::vector<platform::ClipRecipe> HitPitches(const platform::ClipRecipe& hit);
    // A soft swish of band-passed noise sweeping down, 0.5 s.
    static const platform::ClipRecipe& DirtyShot();
    // A bright chime: a few partials, fast attack, exponential decay, 1.2 s.
    static const platform::ClipRecipe& ClearShot();
    // Quick rising high blips played over ClearShot, 0.32 s.
    static const platform::ClipRecipe& ClearShotSparkle();
    // A major arpeggio ending on a chord, 1.45 s.
    static const platform::ClipRecipe& Victory();

    // The throw's whoosh of air, from the gentlest throw to the hardest: each longer, brighter and
    // sweeping higher than the one before, 0.3 to 0.45 s.
    static const std::vector<platform::ClipRecipe>& ThrowWhooshes();
    // A ball falling out of play: a tone sliding down an octave and more into a dull thud, 0.7 s.
    static const platform::ClipRecipe& BallFell();
    // A UI button: a short dry tick, 0.06 s.
    static const platform::ClipRecipe& ButtonClick();
    // A coin: a two-note ding, 0.3 s; a run of coins climbs the major scale from the first (8 notes).
    static const std::vector<platform::ClipRecipe>& CoinTicks();
    // The character's jump: a quick rising hop of air, 0.25 s.
    static const platform::ClipRecipe& Jump();
    // The landing on the next column: a low soft thump, 0.25 s.
    static const platform::ClipRecipe& Land();
    // The next step rising into view: a swelling, climbing rush, 0.8 s.
    static const platform::ClipRecipe& StepRise();
    // The level lost: three notes falling in minor, the last one held, 1.3 s.
    static const platform::ClipRecipe& LoseSting();
};

}  // namespace content
