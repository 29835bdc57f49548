#pragma once

#include "platform/math/Math.h"

namespace VALMOR::LevelServices {

// Launch velocities of a fixed speed that carry a projectile through a target point.
class BallisticSolver {
public:
    // Returns the number of arcs (0, 1 or 2) from `proj_pos` through `target` at `proj_speed` m/s
    // under a downward acceleration of `gravity` m/s^2 (positive for ordinary gravity). `s0` is the
    // flatter launch velocity, `s1` the steeper; each found one has length `proj_speed`, a missing
    // one is the zero vector. A target straight above or below the start gives vertical velocities.
    static int solve_ballistic_arc(const platform::Vector3& proj_pos, float proj_speed,
                                   const platform::Vector3& target, float gravity, platform::Vector3& s0,
                                   platform::Vector3& s1);
};

}  // namespace VALMOR::LevelServices
