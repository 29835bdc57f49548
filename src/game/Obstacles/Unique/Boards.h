#pragma once

#include "game/Obstacles/Obstacle.h"

namespace VALMOR::Obstacles::Unique {

// Boards around the ring: placed on the stand's aim point.
class Boards final : public Obstacle {
protected:
    platform::Vector3 Internal_GetDefaultSpawnPosition() const override;
};

}  // namespace VALMOR::Obstacles::Unique
