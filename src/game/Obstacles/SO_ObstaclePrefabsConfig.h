#pragma once

#include <map>

#include "game/Obstacles/ObstaclePrefabsProvider.h"

namespace platform {
class Template;
}  // namespace platform

namespace VALMOR::Obstacles {

// Obstacle templates by kind (the root of each carries an Obstacle); read only by the provider.
struct SO_ObstaclePrefabsConfig {
    std::map<ObstaclePrefabsProvider::ObstacleType, const platform::Template*> EnumToPrefabDict;
};

}  // namespace VALMOR::Obstacles
