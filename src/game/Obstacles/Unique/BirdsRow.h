#pragma once

#include "game/Obstacles/Obstacle.h"
#include "platform/math/Math.h"
#include "platform/routines/Routine.h"

namespace platform {
class Template;
}

namespace VALMOR::Obstacles::Unique {

// Sends birds across the throw's path, one every spawnDelay seconds of game time from show-up until
// the row is hidden.
class BirdsRow final : public Obstacle {
public:
    // Serialised: one bird.
    const platform::Template* birdPrefab = nullptr;
    // Serialised, seconds a bird takes to cross.
    float flyByDuration = 4.0f;
    // Serialised, seconds between two birds.
    float spawnDelay = 2.0f;

    // Where a bird starts and ends its flight, local to the row.
    static constexpr platform::Vector3 A{-9.0f, 0.0f, 0.0f};
    static constexpr platform::Vector3 B{9.0f, 0.0f, 0.0f};

protected:
    platform::Vector3 Internal_GetDefaultSpawnPosition() const override;
    void Internal_AtShowUp() override;
    void Internal_AtHidden() override;

private:
    platform::Routine IE_SpawnBirds();
    // One bird from A to B, gone when it arrives.
    void SpawnBird();

    // No more birds start once the row has been hidden.
    bool _hidden = false;
};

}  // namespace VALMOR::Obstacles::Unique
