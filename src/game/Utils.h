#pragma once

#include "platform/math/Math.h"

namespace platform {
class PhysicsWorld;
}

namespace VALMOR {

// Throw geometry shared by the level's services. Gravity is the physics world's, read at each call.
class Utils {
public:
    // Apex point of the reference arc of a step `stepDistance` whole metres long: (forward distance
    // from the player's column, height above the player's position), metres. Throws
    // std::runtime_error for a distance outside 4..10.
    static platform::Vector2 GetTopCenterTrajectoryVector2(int stepDistance);

    // Launch velocity (m/s) that carries a body from `origin` to `target` in exactly `timeToTarget`
    // seconds (> 0) under the world gravity's magnitude, acting straight down.
    static platform::Vector3 CalculateBestThrowSpeed(const platform::PhysicsWorld& physics,
                                                     const platform::Vector3& origin,
                                                     const platform::Vector3& target, float timeToTarget);

private:
    friend class UtilsTest;

    // Apex height above the player's position, metres.
    static float GetTopPointHeight(int stepDistance);
    // Apex forward distance as a fraction of the step.
    static float GetTopPointPercentage(int stepDistance);
};

}  // namespace VALMOR
