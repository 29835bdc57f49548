#pragma once

#include "game/Obstacles/Obstacle.h"

namespace VALMOR::Obstacles::Unique {

// A space ship at the apex of the throw.
class SpaceShip final : public Obstacle {
protected:
    platform::Vector3 Internal_GetDefaultSpawnPosition() const override;
};

}  // namespace VALMOR::Obstacles::Unique
