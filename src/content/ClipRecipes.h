#pragma once

#include "platform/audio/ClipRecipe.h"

namespace content {

// The game's sounds as recipes for ClipSynthesizer; each is named after the function that gives it.
class ClipRecipes {
public:
    // Ball hits: short percussive knocks that differ in pitch and decay.
    static const platform::ClipRecipe& HitWood();   // dry, mid-pitched knock, 0.14 s
    static const platform::ClipRecipe& HitMetal();  // ringing inharmonic clang, 0.7 s
    static const platform::ClipRecipe& HitSoft();   // low, dull thump, 0.18 s
    // A soft swish of band-passed noise sweeping down, 0.5 s.
    static const platform::ClipRecipe& DirtyShot();
    // A bright chime: a few partials, fast attack, exponential decay, 1.2 s.
    static const platform::ClipRecipe& ClearShot();
    // Quick rising high blips played over ClearShot, 0.32 s.
    static const platform::ClipRecipe& ClearShotSparkle();
    // A major arpeggio ending on a chord, 1.45 s.
    static const platform::ClipRecipe& Victory();
};

}  // namespace content
