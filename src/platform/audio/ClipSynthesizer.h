#pragma once

#include "platform/audio/AudioClip.h"

namespace platform {

// Makes the game's sounds in code at start-up: mono float clips at AudioClip::kSampleRate, named
// after the function that makes them. Every clip fades in and out over a few milliseconds (no click
// at either end) and peaks at kPeak. The same call gives the same samples, bit for bit, on one
// machine. Each call synthesises anew: make the clips once at start-up and keep them.
class ClipSynthesizer {
public:
    static constexpr float kPeak = 0.8f;

    // Ball hits: short percussive knocks that differ in pitch and decay.
    static AudioClip HitWood();   // dry, mid-pitched knock, 0.14 s
    static AudioClip HitMetal();  // ringing inharmonic clang, 0.7 s
    static AudioClip HitSoft();   // low, dull thump, 0.18 s
    // A soft swish of band-passed noise sweeping down, 0.5 s.
    static AudioClip DirtyShot();
    // A bright chime: a few partials, fast attack, exponential decay, 1.2 s.
    static AudioClip ClearShot();
    // Quick rising high blips played over ClearShot, 0.32 s.
    static AudioClip ClearShotSparkle();
    // A major arpeggio ending on a chord, 1.45 s.
    static AudioClip Victory();
};

}  // namespace platform
