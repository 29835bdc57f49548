#pragma once

#include <memory>

#include "game/Core/ConfigAssets/SO_LevelColorsSet.h"

namespace platform {
class Template;
}  // namespace platform

namespace VALMOR::Core::ConfigAssets {

// The look of a level and the column its player stands on.
struct SO_LevelEnvironmentConfig {
    std::shared_ptr<const SO_LevelColorsSet> LevelColorsSet;
    // One at the start and one under every step's stand.
    const platform::Template* LevelColumnPrefab = nullptr;
    // Optional: nullptr leaves the level without decorative background objects.
    const platform::Template* BackgroundObjectsPrefab = nullptr;
};

}  // namespace VALMOR::Core::ConfigAssets
