#pragma once

#include "game/Obstacles/Obstacle.h"

namespace VALMOR::Obstacles::Unique {

// A rainbow arching over the apex of the throw.
class Rainbow final : public Obstacle {
protected:
    platform::Vector3 Internal_GetDefaultSpawnPosition() const override;
};

}  // namespace VALMOR::Obstacles::Unique
