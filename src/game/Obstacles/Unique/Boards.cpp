/*
 * Spawns the obstacle exactly at the ring position held in the spawn context.
 */
#include "game/Obstacles/Unique/Boards.h"

namespace VALMOR::Obstacles::Unique {

platform::Vector3 Boards::Internal_GetDefaultSpawnPosition() const {
    return spawnContextData.RingPos;
}

}  // namespace VALMOR::Obstacles::Unique
