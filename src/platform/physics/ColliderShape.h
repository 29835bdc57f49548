#pragma once

#include "platform/math/Math.h"

namespace platform {

// One convex piece of a collider, posed in its collider object's frame (position and rotation, no
// scale). Sizes are metres.
struct ColliderShape {
    enum class Kind { Sphere, Box, Capsule };

    Kind kind = Kind::Sphere;
    Vector3 centre{0.0f};
    Quaternion rotation = math::Identity();
    float radius = 0.5f;  // sphere and capsule
    Vector3 size{1.0f};   // box: full edge lengths
    float height = 2.0f;  // capsule: end to end, caps included (never shorter than the two caps)
    int axis = 1;         // capsule: 0 along x, 1 along y, 2 along z

    // Signed distance from a point of the same frame to the surface: negative inside.
    float Distance(const Vector3& point) const;
    // Radius of the largest ball that fits inside; continuous collision sweeps a ball of about this size.
    float InnerRadius() const;
};

}  // namespace platform
