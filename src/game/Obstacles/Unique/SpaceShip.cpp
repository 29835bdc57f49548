/*
 * Spawns the obstacle at the top point of the throw, unshifted.
 */
#include "game/Obstacles/Unique/SpaceShip.h"

namespace VALMOR::Obstacles::Unique {

platform::Vector3 SpaceShip::Internal_GetDefaultSpawnPosition() const {
    return TopTrajectoryPoint();
}

}  // namespace VALMOR::Obstacles::Unique
