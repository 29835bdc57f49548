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
// parent * local where local's bottom row is (0, 0, 0, 1): the sums of the full product, in its
// order, less the terms it multiplies by that row's zeros, at under half the work. The rotation and
// translation columns are those of the full product to the bit.
inline Matrix4 AffineProduct(const Matrix4& parent, const Matrix4& local) {
    Matrix4 out;
    for (int c = 0; c < 3; ++c)
        out[c] = parent[0] * local[c][0] + parent[1] * local[c][1] + parent[2] * local[c][2];
    out[3] = parent[0] * local[3][0] + parent[1] * local[3][1] + parent[2] * local[3][2] + parent[3];
    return out;
}

}  // namespace math
}  // namespace platform
