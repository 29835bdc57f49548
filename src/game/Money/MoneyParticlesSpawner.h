#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Template;
}
namespace VALMOR::Sound {
class SoundsPlayer;
}

namespace VALMOR {

// Shows the coin burst of a paying contact, with its tick (climbing in a run of coins). One per level,
// in the level scope; bursts are children of its object, so they go with the level. Nothing here
// removes a burst: the template's effect does.
class MoneyParticlesSpawner final : public platform::Component {
public:
    // Must be set; a spawn without it only logs.
    const platform::Template* particlePrefab = nullptr;

    // Without a sound player the bursts are silent.
    void Construct(Sound::SoundsPlayer* soundsPlayer);

    // A burst at world `position`, unrotated.
    void SpawnForHitAtPos(const platform::Vector3& position);

private:
    platform::Ref<Sound::SoundsPlayer> soundsPlayer;
};

}  // namespace VALMOR
