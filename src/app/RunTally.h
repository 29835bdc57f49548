#pragma once

#include "platform/scene/Ref.h"

namespace platform {
class Engine;
}

namespace VALMOR::PlayerSystems {
class Player;
}

namespace VALMOR::Core::GameScene {
class GameSceneManager;
class LevelManager;
}  // namespace VALMOR::Core::GameScene

namespace app {

// What a run has done, counted from the game's own events: the numbers of the summary.
struct RunCounts {
    int levelsWon = 0;
    int levelsLost = 0;
    int throws = 0;
    int clearShots = 0;
    int dirtyShots = 0;
    int misses = 0;

    int levelEnds() const { return levelsWon + levelsLost; }
};

// Follows the level instances as they come and go and counts what happens in them: level ends from the
// level manager, throws and misses from the character's ball manager, and each thrown ball's shot. Call
// Follow after every frame: it joins a new level manager's events the first frame it is there. Outlives the
// game session whose events it joined.
class RunTally {
public:
    void Follow(platform::Engine& engine);
    const RunCounts& counts() const { return counts_; }
    // A level is being followed (the boot is over).
    bool FollowsALevel() const { return static_cast<bool>(followed_); }

private:
    // Looked up again only while absent: the game scene lives for the run.
    platform::Ref<VALMOR::Core::GameScene::GameSceneManager> sceneManager_;
    platform::Ref<VALMOR::Core::GameScene::LevelManager> followed_;
    // The level's character, found once it has been built.
    platform::Ref<VALMOR::PlayerSystems::Player> player_;
    RunCounts counts_;
};

}  // namespace app
