#pragma once

#include <memory>
#include <vector>

#include "game/Core/ConfigAssets/SO_Level.h"

namespace VALMOR::Core::ConfigAssets {

// The levels of the game in order; a real level index is a position here. Loaded packs hold at
// least one level.
struct SO_GameLevelsPack {
    std::vector<std::shared_ptr<const SO_Level>> GameLevels;
};

}  // namespace VALMOR::Core::ConfigAssets
