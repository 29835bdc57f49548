/*
 * Spawns the obstacle at the highest point of the throw, unshifted.
 */
#include "game/Obstacles/Unique/Plank.h"

namespace VALMOR::Obstacles::Unique {

platform::Vector3 Plank::Internal_GetDefaultSpawnPosition() const {
    return TopTrajectoryPoint();
}

}  // namespace VALMOR::Obstacles::Unique
