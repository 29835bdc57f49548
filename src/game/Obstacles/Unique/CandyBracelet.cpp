/*
 * Spawns the obstacle right at the top point of the throw.
 */
#include "game/Obstacles/Unique/CandyBracelet.h"

namespace VALMOR::Obstacles::Unique {

platform::Vector3 CandyBracelet::Internal_GetDefaultSpawnPosition() const {
    return TopTrajectoryPoint();
}

}  // namespace VALMOR::Obstacles::Unique
