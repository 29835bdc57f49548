/*
 * Takes x and z from the throw's apex but ignores its height, using yOffset instead.
 */
#include "game/Obstacles/Common/CenteredObstacle.h"

namespace VALMOR::Obstacles::Common {

platform::Vector3 CenteredObstacle::Internal_GetDefaultSpawnPosition() const {
    const platform::Vector3 apex = TopTrajectoryPoint();
    return {apex.x, yOffset, apex.z};
}

}  // namespace VALMOR::Obstacles::Common
