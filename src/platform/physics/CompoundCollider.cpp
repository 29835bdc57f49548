/*
 * Builds a collider from sphere and capsule pieces. Each addition clamps its sizes, appends the
 * piece and reports the change, so the simulation picks it up at its next step.
 */
#include "platform/physics/CompoundCollider.h"

#include <algorithm>

namespace platform {

int CompoundCollider::AddSphere(const Vector3& centre, float radius) {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.centre = centre;
    shape.radius = std::max(0.0f, radius);
    return Add(shape);
}

int CompoundCollider::AddCapsule(const Vector3& centre, const Quaternion& rotation, float radius,
                                 float height, int axis) {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.centre = centre;
    shape.rotation = glm::normalize(rotation);
    shape.radius = std::max(0.0f, radius);
    shape.height = std::max(0.0f, height);
    // ColliderShape::Distance uses the axis as a vector index, so it must stay within 0..2.
    shape.axis = std::clamp(axis, 0, 2);
    return Add(shape);
}

void CompoundCollider::Clear() {
    shapes_.clear();
    ShapesChanged();
}

int CompoundCollider::Add(const ColliderShape& shape) {
    shapes_.push_back(shape);
    ShapesChanged();
    // Indices run from 0 in order of adding and start over after Clear.
    return static_cast<int>(shapes_.size()) - 1;
}

}  // namespace platform
