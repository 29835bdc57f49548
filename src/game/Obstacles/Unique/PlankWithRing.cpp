/*
 * Spawns the obstacle at the highest point of the throw's path.
 */
#include "game/Obstacles/Unique/PlankWithRing.h"

namespace VALMOR::Obstacles::Unique {

platform::Vector3 PlankWithRing::Internal_GetDefaultSpawnPosition() const {
    return TopTrajectoryPoint();
}

}  // namespace VALMOR::Obstacles::Unique
