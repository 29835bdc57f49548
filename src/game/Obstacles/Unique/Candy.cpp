/*
 * Spawns the obstacle at the throw's highest point, with no offset.
 */
#include "game/Obstacles/Unique/Candy.h"

namespace VALMOR::Obstacles::Unique {

platform::Vector3 Candy::Internal_GetDefaultSpawnPosition() const {
    return TopTrajectoryPoint();
}

}  // namespace VALMOR::Obstacles::Unique
