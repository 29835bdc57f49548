/*
 * Measures collider pieces: how far a point is from the surface, and how large a ball fits inside.
 */
#include "platform/physics/ColliderShape.h"

#include <algorithm>

namespace platform {

float ColliderShape::Distance(const Vector3& point) const {
    const Vector3 local = glm::inverse(rotation) * (point - centre);
    switch (kind) {
        case Kind::Sphere:
            return glm::length(local) - radius;
        case Kind::Box: {
            // For a 2 m cube, a point 3 m from the centre along x gives d = (2, -1, -1), so 2
            // outside. The centre gives -1 on each axis, so -1 inside.
            const Vector3 d = glm::abs(local) - size * 0.5f;
            const float outside = glm::length(glm::max(d, Vector3(0.0f)));
            const float inside = std::min(std::max(d.x, std::max(d.y, d.z)), 0.0f);
            return outside + inside;
        }
        case Kind::Capsule: {
            const float halfSegment = std::max(0.0f, height * 0.5f - radius);
            Vector3 closest(0.0f);
            closest[axis] = std::clamp(local[axis], -halfSegment, halfSegment);
            return glm::length(local - closest) - radius;
        }
    }
    return 0.0f;
}

float ColliderShape::InnerRadius() const {
    if (kind == Kind::Box) return std::min(size.x, std::min(size.y, size.z)) * 0.5f;
    return radius;
}

}  // namespace platform
