#pragma once

#include <cstdint>

#include "game/Obstacles/ObstaclePrefabsProvider.h"
#include "platform/math/Math.h"

namespace platform {
class Template;
}  // namespace platform

namespace VALMOR::Core::ConfigAssets {

// One obstacle placement of a step. Only the fields its PositionType names are read; positions are
// metres in world space.
struct StepObstacle {
    // Which position rule applies; content stores the number.
    enum class PosType : std::int32_t {
        DefaultForPrefab = 0,  // the obstacle template computes its own default position
        Percentage = 1,        // between player column and stand, raised by PercentageHeight
        MetersFromPlayer = 2,
        MetersFromStand = 3,
        VectorFromPlayer = 4,
        VectorFromStand = 5,
        VectorFromTarget = 6,  // offset from the stand's ring target point
    };

    VALMOR::Obstacles::ObstaclePrefabsProvider::ObstacleType ObstacleType =
        VALMOR::Obstacles::ObstaclePrefabsProvider::ObstacleType::UNKNOWN;
    PosType PositionType = PosType::DefaultForPrefab;
    float MetersFromPlayer = 0.0f;
    float MetersFromStand = 0.0f;
    // Percent of the way from the player's column to the stand; authored 0..100.
    float Percentage = 0.0f;
    float PercentageHeight = 0.0f;
    platform::Vector3 VectorFromPlayer{0.0f};
    platform::Vector3 VectorFromStand{0.0f};
    platform::Vector3 VectorFromTarget{0.0f};

    // The template for ObstacleType from the provider's Instance: nullptr for UNKNOWN. Throws
    // std::logic_error when no provider exists, and as GetPrefabByEnum for a kind it does not hold.
    const platform::Template* ObstaclePrefab() const;
};

}  // namespace VALMOR::Core::ConfigAssets
