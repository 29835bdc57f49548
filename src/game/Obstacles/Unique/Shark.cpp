/*
 * Spawns the obstacle ahead of the player along z: player z 2 gives 5.5.
 */
#include "game/Obstacles/Unique/Shark.h"

namespace VALMOR::Obstacles::Unique {

platform::Vector3 Shark::Internal_GetDefaultSpawnPosition() const {
    const platform::Vector3& player = spawnContextData.PlayerPos;
    return {player.x, player.y, player.z + kDistanceFromColumn};
}

}  // namespace VALMOR::Obstacles::Unique
