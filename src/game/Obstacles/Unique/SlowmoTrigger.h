#pragma once

#include <vector>

#include "game/Obstacles/Obstacle.h"
#include "platform/scene/Ref.h"

namespace platform {
class Collider;
class GameObject;
}  // namespace platform

namespace VALMOR::Obstacles::Unique {

// An invisible volume on the throw's path: a ball flying into it slows the whole game down for a
// moment. Each ball slows time at most once per trigger.
class SlowmoTrigger final : public Obstacle {
public:
    // Serialised: the volume that detects balls; off until the obstacle has shown up. A trigger reports
    // to its own object and its body's only, so it sits on this object (or under it, if this object
    // carries the body).
    platform::Ref<platform::Collider> coll;
    // Serialised: the time scale while slowed (1 is normal speed).
    float slowmoTimescale = 0.3f;
    // Serialised, seconds: the total the hold is worked out from.
    float slowmoDuration = 1.0f;
    // Serialised, seconds: each of the fade into and the fade out of slow motion.
    float timescaleFadeDuration = 0.2f;

    void OnTriggerEnter(platform::Collider& other) override;

protected:
    platform::Vector3 Internal_GetDefaultSpawnPosition() const override;
    void Internal_AtShowUp() override;
    void Awake() override;

private:
    void PlaySlowmo(platform::GameObject& ball);

    // The balls that already slowed time here; never cleared. A ref names its object for good, so a
    // later ball never passes for a destroyed one.
    std::vector<platform::Ref<platform::GameObject>> _ballsThatWereInTrigger;
};

}  // namespace VALMOR::Obstacles::Unique
