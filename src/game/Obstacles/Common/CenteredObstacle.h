#pragma once

#include "game/Obstacles/Obstacle.h"

namespace VALMOR::Obstacles::Common {

// Sits under (or over) the apex of the step's reference throw, at the fixed height yOffset.
class CenteredObstacle final : public Obstacle {
public:
    // Serialised, metres.
    float yOffset = 0.0f;

protected:
    platform::Vector3 Internal_GetDefaultSpawnPosition() const override;
};

}  // namespace VALMOR::Obstacles::Common
