#pragma once

#include "game/Obstacles/Obstacle.h"

namespace VALMOR::Obstacles::Common {

// Sits at the apex of the step's reference throw, raised by yOffset.
class ClassicObstacle final : public Obstacle {
public:
    // Serialised, metres.
    float yOffset = 0.0f;

protected:
    platform::Vector3 Internal_GetDefaultSpawnPosition() const override;
};

}  // namespace VALMOR::Obstacles::Common
