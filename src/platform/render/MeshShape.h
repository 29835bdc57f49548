#pragma once

#include <variant>

#include "platform/math/Math.h"

namespace platform {

// What a generated mesh looks like: one small description per kind of shape, sizes in metres. Every
// shape is centred on its object's origin; round shapes turn about the y axis. Two equal descriptions
// give the same mesh, which is what MeshCache keys on.

// Edge lengths along x, y and z.
struct BoxShape {
    Vector3 size{1.0f};
    friend bool operator==(const BoxShape&, const BoxShape&) = default;
};

// `segments` around the y axis (at least 3), `rings` from pole to pole (at least 2).
struct SphereShape {
    float radius = 0.5f;
    int segments = 24;
    int rings = 12;
    friend bool operator==(const SphereShape&, const SphereShape&) = default;
};

// Along y. `height` runs end to end, caps included; a height below the diameter gives a ball, as the
// capsule collider does. `rings` per cap, from its pole to the rim (at least 1).
struct CapsuleShape {
    float radius = 0.5f;
    float height = 2.0f;
    int segments = 24;
    int rings = 6;
    friend bool operator==(const CapsuleShape&, const CapsuleShape&) = default;
};

// Along y, closed by flat caps.
struct CylinderShape {
    float radius = 0.5f;
    float height = 2.0f;
    int segments = 24;
    friend bool operator==(const CylinderShape&, const CylinderShape&) = default;
};

// Along y: the base of `radius` at -height / 2, closed, the apex at +height / 2.
struct ConeShape {
    float radius = 0.5f;
    float height = 1.0f;
    int segments = 24;
    friend bool operator==(const ConeShape&, const ConeShape&) = default;
};

// Lying in the xz plane around the y axis: a tube of `minorRadius` whose centre line is a circle of
// `majorRadius` (the larger of the two). `majorSegments` along that circle, `minorSegments` around
// the tube (each at least 3).
struct TorusShape {
    float majorRadius = 0.5f;
    float minorRadius = 0.1f;
    int majorSegments = 32;
    int minorSegments = 12;
    friend bool operator==(const TorusShape&, const TorusShape&) = default;
};

// A one-sided rectangle in the xy plane, `size` along x and y, facing -z (toward a camera that looks
// along +z, as an unturned one does).
struct QuadShape {
    Vector2 size{1.0f};
    friend bool operator==(const QuadShape&, const QuadShape&) = default;
};

using MeshShape =
    std::variant<BoxShape, SphereShape, CapsuleShape, CylinderShape, ConeShape, TorusShape, QuadShape>;

}  // namespace platform
