#pragma once

#include <memory>
#include <vector>

#include "game/Core/ConfigAssets/SO_GameLevelsPack.h"

namespace VALMOR::Core::ConfigAssets {

// Global settings, bound once in the project scope.
struct SO_BasicSettings {
    // Seconds for a full fade of the loading screen; authored 0..3.
    float LoadingScreenFadeInDuration = 0.3f;
    float LoadingScreenFadeOutDuration = 0.5f;
    // Balance used while no balance has been saved.
    int PlayerBalanceStartCoins = 0;
    // When set, the level loaded at application start is CustomStartLevel (one-based).
    bool DebugLevelsLoadings = false;
    int CustomStartLevel = 0;
    std::shared_ptr<const SO_GameLevelsPack> LevelsPack;

    // The pack's levels. Throws std::logic_error without a pack.
    const std::vector<std::shared_ptr<const SO_Level>>& GameLevels() const;
};

}  // namespace VALMOR::Core::ConfigAssets
