#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace VALMOR::PlayerSystems {
class Player;
}

namespace VALMOR::Creatives {

// Readies a new ball `spawnDelay` seconds of real time after every throw of the character, whatever
// becomes of the thrown one, so that a recording never waits for a ball to land.
class Cr_PlayerBallReset final : public platform::Component {
public:
    // Must be set when this is created.
    platform::Ref<PlayerSystems::Player> player;
    float spawnDelay = 0.3f;

protected:
    void Awake() override;

private:
    void AtDoThrow();
};

}  // namespace VALMOR::Creatives
