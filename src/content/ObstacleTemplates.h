#pragma once

#include <span>

#include "game/Obstacles/ObstaclePrefabsProvider.h"

namespace content {

// One obstacle kind and the template that content/obstacles.json maps it to.
struct ObstacleKind {
    VALMOR::Obstacles::ObstaclePrefabsProvider::ObstacleType type;
    const char* kindName;      // as the kind is spelt in code
    const char* templateName;  // registered by RegisterObstacleTemplates
};

// Every kind but UNKNOWN, by location (the numbers, but the ring plank variants with their first).
std::span<const ObstacleKind> ObstacleKinds();

}  // namespace content
