/*
 * Stores the box's centre and size, raising negative edge lengths to zero, and calls ShapesChanged
 * after each edit.
 */
#include "platform/physics/BoxCollider.h"

namespace platform {

void BoxCollider::SetCentre(const Vector3& centre) {
    shape_.centre = centre;
    ShapesChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    shape_.size = glm::max(size, Vector3(0.0f));
    ShapesChanged();
}

}  // namespace platform
