/*
 * Fixes the order of work that obstacle kinds plug into: placement stores its inputs, then asks
 * the kind's hook, which can call TopTrajectoryPoint to read them back. Showing and hiding fire
 * the authored event before the hook.
 */
#include "game/Obstacles/Obstacle.h"

#include "game/Utils.h"

namespace VALMOR::Obstacles {

platform::Vector3 Obstacle::GetDefaultSpawnPosition(const platform::Vector3& playerPos,
                                                    const platform::Vector3& standPos,
                                                    const platform::Vector3& ringPos,
                                                    std::int32_t levelDistance) const {
    spawnContextData.PlayerPos = playerPos;
    spawnContextData.StandPos = standPos;
    spawnContextData.RingPos = ringPos;
    spawnContextData.LevelDistance = levelDistance;
    return Internal_GetDefaultSpawnPosition();
}

void Obstacle::AtShowUp() {
    OnObstaclesShowUp.Invoke();
    Internal_AtShowUp();
}

void Obstacle::AtHidden() {
    OnObstaclesHidden.Invoke();
    Internal_AtHidden();
}

platform::Vector3 Obstacle::TopTrajectoryPoint() const {
    const platform::Vector2 apex = Utils::GetTopCenterTrajectoryVector2(spawnContextData.LevelDistance);
    // The planar apex's x is distance along the level, so it becomes z: apex (3, 5) from a column
    // at (0, 1, 10) gives (0, 6, 13).
    return spawnContextData.PlayerPos + platform::Vector3(0.0f, apex.y, apex.x);
}

}  // namespace VALMOR::Obstacles
