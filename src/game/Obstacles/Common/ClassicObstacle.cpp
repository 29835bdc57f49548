/*
 * Adds yOffset to the apex height, so the spot rises and falls with the throw.
 */
#include "game/Obstacles/Common/ClassicObstacle.h"

namespace VALMOR::Obstacles::Common {

platform::Vector3 ClassicObstacle::Internal_GetDefaultSpawnPosition() const {
    const platform::Vector3 apex = TopTrajectoryPoint();
    return {apex.x, apex.y + yOffset, apex.z};
}

}  // namespace VALMOR::Obstacles::Common
