/*
 * Spawns the obstacle at the throw's top point, with no offset.
 */
#include "game/Obstacles/Unique/Fan.h"

namespace VALMOR::Obstacles::Unique {

platform::Vector3 Fan::Internal_GetDefaultSpawnPosition() const {
    return TopTrajectoryPoint();
}

}  // namespace VALMOR::Obstacles::Unique
