/*
 * Reduces the 3D aim to a flat problem of horizontal distance and height, solves it for two launch
 * angles, and turns each angle back into a 3D velocity.
 */
#include "game/LevelServices/BallisticSolver.h"

#include <cmath>

namespace VALMOR::LevelServices {

int BallisticSolver::solve_ballistic_arc(const platform::Vector3& proj_pos, float proj_speed,
                                         const platform::Vector3& target, float gravity,
                                         platform::Vector3& s0, platform::Vector3& s1) {
    s0 = platform::Vector3(0.0f);
    s1 = platform::Vector3(0.0f);

    const platform::Vector3 delta = target - proj_pos;
    const platform::Vector3 horizontal{delta.x, 0.0f, delta.z};
    const float y = delta.y;
    const float x = glm::length(horizontal);
    const float v = proj_speed;
    const float g = gravity;
    const float v2 = v * v;

    // Discriminant of the quadratic for the angle's tangent; negative means out of reach. With
    // speed 10, gravity 10, x = 5 and y = 0 it is 7500, giving angles of about 15 and 75 degrees.
    const float root = v2 * v2 - g * (g * x * x + 2.0f * y * v2);
    if (root < 0.0f) return 0;

    const float r = std::sqrt(root);
    const float lowAngle = std::atan2(v2 - r, g * x);
    const float highAngle = std::atan2(v2 + r, g * x);
    // Avoids dividing by zero for a vertical shot; atan2 likewise accepts x = 0.
    const platform::Vector3 direction = x > 0.00001f ? horizontal / x : platform::Vector3(0.0f);

    s0 = direction * (std::cos(lowAngle) * v) + platform::math::kUp * (std::sin(lowAngle) * v);
    // Equal angles: the speed is exactly the least that reaches the target, one arc.
    if (lowAngle == highAngle) return 1;
    s1 = direction * (std::cos(highAngle) * v) + platform::math::kUp * (std::sin(highAngle) * v);
    return 2;
}

}  // namespace VALMOR::LevelServices
