#pragma once

#include <cstdint>

#include "platform/events/AuthoredEvent.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace VALMOR::Obstacles {

// The base of every obstacle kind, on the root of its template. The template's prototype answers
// where the kind goes by default before anything is spawned; the placed object hears from the step
// controller when it has risen into view and when it has sunk out of it.
class Obstacle : public platform::Component {
public:
    // The inputs of a default placement; positions in world metres along the level's +z line.
    struct SpawnContextData {
        // Base of the column the player throws from.
        platform::Vector3 PlayerPos{0.0f};
        platform::Vector3 StandPos{0.0f};
        // The stand's aim point at the ring.
        platform::Vector3 RingPos{0.0f};
        // The step's distance, whole metres.
        std::int32_t LevelDistance = 0;
    };

    // Authored calls, made when the obstacle has shown up and when it has been hidden.
    platform::AuthoredEvent OnObstaclesShowUp;
    platform::AuthoredEvent OnObstaclesHidden;

    // Records the inputs as the spawn context and returns the kind's default position. Asked of a
    // template's prototype, so it reads only its inputs and the serialised fields.
    platform::Vector3 GetDefaultSpawnPosition(const platform::Vector3& playerPos,
                                              const platform::Vector3& standPos,
                                              const platform::Vector3& ringPos,
                                              std::int32_t levelDistance) const;

    // The authored show-up calls, then the kind's own reaction.
    void AtShowUp();
    // The authored hidden calls, then the kind's own reaction.
    void AtHidden();

protected:
    Obstacle() = default;

    virtual platform::Vector3 Internal_GetDefaultSpawnPosition() const = 0;
    virtual void Internal_AtShowUp() {}
    virtual void Internal_AtHidden() {}

    // The apex of the step's reference throw from the spawn context's column. Throws
    // std::runtime_error for a step distance outside 4..10.
    platform::Vector3 TopTrajectoryPoint() const;

    // Mutable: the prototype is shared and const, yet keeps the context of its last placement.
    mutable SpawnContextData spawnContextData;
};

}  // namespace VALMOR::Obstacles
