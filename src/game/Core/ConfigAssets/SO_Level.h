#pragma once

#include <memory>
#include <vector>

#include "game/Core/ConfigAssets/LevelStep.h"
#include "game/Core/ConfigAssets/SO_LevelEnvironmentConfig.h"

namespace platform {
class Template;
}  // namespace platform

namespace VALMOR::Core::ConfigAssets {

// One level.
struct SO_Level {
    std::shared_ptr<const SO_LevelEnvironmentConfig> LevelEnvironmentConfig;
    // Root of everything in the level; its object name is the level name reported to analytics.
    const platform::Template* LevelPrefab = nullptr;
    // The level's ball budget.
    int BallsLimit = 5;
    // In play order.
    std::vector<LevelStep> LevelSteps;
};

}  // namespace VALMOR::Core::ConfigAssets
