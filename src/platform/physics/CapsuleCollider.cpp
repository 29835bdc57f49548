/*
 * Stores the capsule's dimensions, calling ShapesChanged after each edit. Values are brought into
 * range first: a negative radius or height becomes 0, and an axis of 5 becomes 2.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

namespace platform {

void CapsuleCollider::SetCentre(const Vector3& centre) {
    shape_.centre = centre;
    ShapesChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    shape_.radius = std::max(0.0f, radius);
    ShapesChanged();
}

void CapsuleCollider::SetHeight(float height) {
    shape_.height = std::max(0.0f, height);
    ShapesChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    shape_.axis = std::clamp(axis, 0, 2);
    ShapesChanged();
}

}  // namespace platform
