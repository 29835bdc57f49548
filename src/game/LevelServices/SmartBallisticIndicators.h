#pragma once

#include <vector>

#include "platform/math/Math.h"

namespace platform {
class PhysicsWorld;
}

namespace VALMOR::LevelServices {

// Points along the flight of a launch (elevation `throwAngle` in degrees, speed `v0` m/s) for the
// trajectory preview. The points run on the straight horizontal line from `startPos` toward
// `targetPos`; their heights are the launch's at each horizontal distance, under the magnitude of
// the world gravity read at the call. `points` is refilled in place so a reused buffer stops
// allocating once it has grown to the count.
class SmartBallisticIndicators {
public:
    // Exactly `dotsCount` points evenly spaced in horizontal distance, from `startOffset` beyond the
    // start to `targetOffset` short of the target; none for a count below 1, and for a count of 1
    // the single point `startOffset` beyond the start.
    static void CalculateBallisticCurveIndicatorPointsByDotsCount(
        const platform::PhysicsWorld& physics, float throwAngle, float v0, const platform::Vector3& startPos,
        const platform::Vector3& targetPos, int dotsCount, float targetOffset, float startOffset,
        std::vector<platform::Vector3>& points);

    // Points `dotsXDistance` apart horizontally from the start itself, as many as fit before
    // `targetOffset` short of the target; none for a spacing that is not positive.
    static void CalculateBallisticCurveIndicatorPointsByDotsDistance(const platform::PhysicsWorld& physics,
                                                                     float throwAngle, float v0,
                                                                     const platform::Vector3& startPos,
                                                                     const platform::Vector3& targetPos,
                                                                     float dotsXDistance, float targetOffset,
                                                                     std::vector<platform::Vector3>& points);

private:
    // Height above the start after the horizontal distance `x`, under `gravity` m/s^2 downward.
    static float GetYForX(float x, float v0, float throwAngle, float gravity);
};

}  // namespace VALMOR::LevelServices
