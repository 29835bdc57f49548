/*
 * Converts between Euler angles in degrees, quaternions and look directions, and adds scalar
 * helpers for blending, stepping and comparing. Euler and EulerAngles must keep the same rotation
 * order, or a round trip would change the rotation.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

namespace platform::math {

Quaternion Euler(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion qx = glm::angleAxis(r.x, kRight);
    const Quaternion qy = glm::angleAxis(r.y, kUp);
    const Quaternion qz = glm::angleAxis(r.z, kForward);
    // The rightmost factor acts first: z, then x, then y.
    return qy * qx * qz;
}

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // fmod keeps the sign, so -90 became 270 above; a tiny negative plus 360 can round to exactly
    // 360, which this turns into 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& rotation) {
    // For M = Ry Rx Rz: m[2][1] (column z, row y) = -sin(x); the rest follows from the z and y columns.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    // Beyond about 89 degrees of pitch both atan2 arguments below shrink toward zero, so yaw and
    // roll cannot be told apart.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return Identity();
    const Vector3 f = forward / len;
    Vector3 right = glm::cross(up, f);
    if (glm::length(right) < 1e-6f) {
        // Forward parallel to up: any perpendicular axis will do.
        right = glm::cross(std::abs(f.z) < 0.9f ? kForward : kRight, f);
    }
    right = glm::normalize(right);
    const Vector3 trueUp = glm::cross(f, right);
    glm::mat3 m;
    m[0] = right;
    m[1] = trueUp;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
bool Approximately(float a, float b) {
    // The tolerance grows with the larger value but never falls below 1e-6, so values near zero
    // can still match.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}
// From 350 to 10 the difference is -340, which wraps to +20, the short way round.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace platform::math
