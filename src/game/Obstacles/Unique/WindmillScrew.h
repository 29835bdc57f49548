#pragma once

#include "game/Obstacles/Obstacle.h"

namespace VALMOR::Obstacles::Unique {

// Windmill blades whose hub sits a little below the apex of the throw.
class WindmillScrew final : public Obstacle {
protected:
    platform::Vector3 Internal_GetDefaultSpawnPosition() const override;

private:
    static constexpr float kBelowApex = 0.7f;
};

}  // namespace VALMOR::Obstacles::Unique
