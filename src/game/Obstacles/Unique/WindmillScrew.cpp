/*
 * Spawns the obstacle under the throw's top point: an apex height of 5 gives 4.3.
 */
#include "game/Obstacles/Unique/WindmillScrew.h"

namespace VALMOR::Obstacles::Unique {

platform::Vector3 WindmillScrew::Internal_GetDefaultSpawnPosition() const {
    const platform::Vector3 apex = TopTrajectoryPoint();
    return {apex.x, apex.y - kBelowApex, apex.z};
}

}  // namespace VALMOR::Obstacles::Unique
