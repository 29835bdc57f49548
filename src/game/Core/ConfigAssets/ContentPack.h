#pragma once

#include <memory>

#include "game/Core/ConfigAssets/SO_BasicSettings.h"
#include "game/Core/ConfigAssets/SO_GameSettings.h"
#include "game/Obstacles/SO_ObstaclePrefabsConfig.h"

namespace VALMOR::Core::ConfigAssets {

// The root assets of loaded content; everything else hangs off them (levels pack, levels,
// environments, colours, stands, locations). Template pointers in them point into the
// ContentLibrary the content was checked against, which must outlive the pack.
struct ContentPack {
    std::shared_ptr<const SO_BasicSettings> BasicSettings;
    std::shared_ptr<const SO_GameSettings> GameSettings;
    std::shared_ptr<const Obstacles::SO_ObstaclePrefabsConfig> ObstaclePrefabsConfig;
};

}  // namespace VALMOR::Core::ConfigAssets
