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
    player.ballHitPitches.clear();
    for (const char* hit : {"hit-a", "hit-b", "hit-c"}) {
        const std::string name = hit;
        player.ballHitPitches.push_back(
            {TestClip(name + "-2"), TestClip(name + "+2"), TestClip(name + "+4")});
    }
    player.throwWhooshes = {TestClip("whoosh-0"), TestClip("whoosh-1"), TestClip("whoosh-2")};
    player.ballFell = TestClip("fell");
    player.buttonClick = TestClip("click");
    player.coinTicks = {TestClip("coin-0"), TestClip("coin-1"), TestClip("coin-2"), TestClip("coin-3")};
    player.jump = TestClip("jump");
    player.land = TestClip("land");
    player.stepRise = TestClip("rise");
    player.lose = TestClip("lose");
}

}  // namespace VALMOR::Sound
