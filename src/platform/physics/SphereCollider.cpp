/*
 * Keeps one sphere shape, edited in place, and calls ShapesChanged after each edit.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/scene/Transform.h"

namespace platform {

void SphereCollider::SetCentre(const Vector3& centre) {
    shape_.centre = centre;
    ShapesChanged();
}

void SphereCollider::SetRadius(float radius) {
    // A negative radius becomes 0.
    shape_.radius = std::max(0.0f, radius);
    ShapesChanged();
}

Vector3 SphereCollider::worldCentre() const {
    const Transform& t = transform();
    // Scale is left out, as in Pose.
    return t.position() + t.rotation() * shape_.centre;
}

}  // namespace platform
