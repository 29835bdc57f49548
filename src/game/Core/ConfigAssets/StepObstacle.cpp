/*
 * Resolves an obstacle kind to its template through the global provider at each call; nothing is
 * cached, so the provider must exist by then.
 */
#include "game/Core/ConfigAssets/StepObstacle.h"

#include <stdexcept>

namespace VALMOR::Core::ConfigAssets {

const platform::Template* StepObstacle::ObstaclePrefab() const {
    const auto* provider = Obstacles::ObstaclePrefabsProvider::Instance();
    if (!provider) throw std::logic_error("No ObstaclePrefabsProvider exists to look obstacle templates up");
    return provider->GetPrefabByEnum(ObstacleType);
}

}  // namespace VALMOR::Core::ConfigAssets
