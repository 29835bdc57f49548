#pragma once

#include "game/Obstacles/Obstacle.h"

namespace VALMOR::Obstacles::Unique {

// Candies hanging in the throw's path at its apex.
class Candy final : public Obstacle {
protected:
    platform::Vector3 Internal_GetDefaultSpawnPosition() const override;
};

}  // namespace VALMOR::Obstacles::Unique
