#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace platform {
class Template;
}

namespace VALMOR {

// Shows the coin burst of a paying contact. One per level, in the level scope; bursts are children of
// its object, so they go with the level. Nothing here removes a burst: the template's effect does.
class MoneyParticlesSpawner final : public platform::Component {
public:
    // Must be set; a spawn without it only logs.
    const platform::Template* particlePrefab = nullptr;

    // A burst at world `position`, unrotated.
    void SpawnForHitAtPos(const platform::Vector3& position);
};

}  // namespace VALMOR
