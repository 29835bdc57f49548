/*
 * Resolves an obstacle kind to its template and publishes the current provider through a static
 * pointer, which Awake sets and OnDestroy clears.
 */
#include "game/Obstacles/ObstaclePrefabsProvider.h"

#include <stdexcept>
#include <string>

#include "game/Obstacles/SO_ObstaclePrefabsConfig.h"

namespace VALMOR::Obstacles {

ObstaclePrefabsProvider* ObstaclePrefabsProvider::instance_ = nullptr;

const platform::Template* ObstaclePrefabsProvider::GetPrefabByEnum(ObstacleType type) const {
    if (type == ObstacleType::UNKNOWN) return nullptr;
    // A missing dictionary and a missing entry both fall through to the throw below; an entry
    // holding a null template is returned as null, without an error.
    if (prefabsConfig) {
        const auto found = prefabsConfig->EnumToPrefabDict.find(type);
        if (found != prefabsConfig->EnumToPrefabDict.end()) return found->second;
    }
    throw std::out_of_range("No obstacle template for ObstacleType " +
                            std::to_string(static_cast<std::int32_t>(type)) + " in EnumToPrefabDict");
}

void ObstaclePrefabsProvider::Awake() {
    instance_ = this;
}

void ObstaclePrefabsProvider::OnDestroy() {
    // A newer provider may have taken over already.
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace VALMOR::Obstacles
