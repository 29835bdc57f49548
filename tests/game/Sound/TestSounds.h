#pragma once

#include <string>
#include <vector>

#include "game/Sound/SoundsPlayer.h"
#include "platform/audio/AudioClip.h"

namespace VALMOR::Sound {

// A short mono clip that plays: its name is what a test checks.
inline platform::AudioClip TestClip(const std::string& name) {
    return platform::AudioClip(name, 1, std::vector<float>(480, 0.5f));
}

// Every field of `player` set as a template sets it, each clip with its own name.
inline void SetTestSounds(SoundsPlayer& player) {
    player.ballHits = {TestClip("hit-a"), TestClip("hit-b"), TestClip("hit-c")};
    player.dirtyShots = {TestClip("swish")};
    player.clearShot = TestClip("chime");
    player.clearShotEffect = TestClip("sparkle");
    player.victory = TestClip("fanfare");
}

}  // namespace VALMOR::Sound
