/*
 * Spawns the obstacle at the spawn context's ring position, with no offset.
 */
#include "game/Obstacles/Unique/RoundRingWall.h"

namespace VALMOR::Obstacles::Unique {

platform::Vector3 RoundRingWall::Internal_GetDefaultSpawnPosition() const {
    return spawnContextData.RingPos;
}

}  // namespace VALMOR::Obstacles::Unique
