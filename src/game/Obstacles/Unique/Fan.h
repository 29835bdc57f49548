#pragma once

#include "game/Obstacles/Obstacle.h"

namespace VALMOR::Obstacles::Unique {

// A fan at the apex of the throw; the FanTrigger in its template does the pushing.
class Fan final : public Obstacle {
protected:
    platform::Vector3 Internal_GetDefaultSpawnPosition() const override;
};

}  // namespace VALMOR::Obstacles::Unique
