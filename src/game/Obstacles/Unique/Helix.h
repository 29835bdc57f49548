#pragma once

#include "game/Obstacles/Obstacle.h"

namespace platform {
class Collider;
}

namespace VALMOR::Obstacles::Unique {

// A helix around the ring: a ball inside its volume keeps its direction but flies at a fixed speed.
// The volume is a trigger collider on this object, where its reports arrive.
class Helix final : public Obstacle {
public:
    // Serialised, metres per second.
    float inTriggerSpeed = 3.0f;

    void OnTriggerStay(platform::Collider& other) override;

protected:
    platform::Vector3 Internal_GetDefaultSpawnPosition() const override;
};

}  // namespace VALMOR::Obstacles::Unique
