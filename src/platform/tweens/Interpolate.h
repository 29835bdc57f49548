#pragma once

#include "platform/math/Color.h"
#include "platform/math/Math.h"

namespace platform {

// How tweens blend and offset the kinds of values they animate. `t` is eased progress: unclamped
// (overshooting eases go past either end) and exact at 0 and 1.

inline float Interpolate(float a, float b, float t) {
    return a * (1.0f - t) + b * t;
}
inline Vector2 Interpolate(const Vector2& a, const Vector2& b, float t) {
    return a * (1.0f - t) + b * t;
}
inline Vector3 Interpolate(const Vector3& a, const Vector3& b, float t) {
    return a * (1.0f - t) + b * t;
}
inline Color Interpolate(const Color& a, const Color& b, float t) {
    return {Interpolate(a.r, b.r, t), Interpolate(a.g, b.g, t), Interpolate(a.b, b.b, t),
            Interpolate(a.a, b.a, t)};
}
// The shortest way round.
inline Quaternion Interpolate(const Quaternion& a, const Quaternion& b, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    return glm::normalize(glm::slerp(a, b, t));
}

// The end of a relative tween from its start and its offset.
inline float AddRelative(float start, float offset) {
    return start + offset;
}
inline Vector2 AddRelative(const Vector2& start, const Vector2& offset) {
    return start + offset;
}
inline Vector3 AddRelative(const Vector3& start, const Vector3& offset) {
    return start + offset;
}
inline Color AddRelative(const Color& start, const Color& offset) {
    return {start.r + offset.r, start.g + offset.g, start.b + offset.b, start.a + offset.a};
}
// A turn by `offset` about the object's own axes.
inline Quaternion AddRelative(const Quaternion& start, const Quaternion& offset) {
    return glm::normalize(start * offset);
}

}  // namespace platform
