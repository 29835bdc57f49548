#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

// Left-handed world: +x right, +y up, +z forward. Euler angles are degrees, applied z, then x, then y.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace math {

inline constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 kRight{1.0f, 0.0f, 0.0f};

inline Quaternion Identity() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

// q = Ry * Rx * Rz: a yaw of +90 turns +z toward +x.
Quaternion Euler(const Vector3& degrees);
// Inverse of Euler, each angle in [0, 360).
Vector3 EulerAngles(const Quaternion& rotation);
// Rotation whose +z is `forward` and whose +y leans toward `up`; identity for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);

float Clamp01(float value);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
bool Approximately(float a, float b);
// Wraps degrees into (-180, 180].
float DeltaAngle(float from, float to);

}  // namespace math
}  // namespace platform
