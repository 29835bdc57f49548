#pragma once

#include "game/Obstacles/Obstacle.h"

namespace VALMOR::Obstacles::Unique {

// A shark just beyond the player's column, at the column's height.
class Shark final : public Obstacle {
protected:
    platform::Vector3 Internal_GetDefaultSpawnPosition() const override;

private:
    static constexpr float kDistanceFromColumn = 3.5f;
};

}  // namespace VALMOR::Obstacles::Unique
