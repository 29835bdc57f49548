#pragma once

#include "platform/math/Math.h"

namespace platform {

// A position and rotation. Physics works in poses: an object's scale never resizes its colliders.
struct Pose {
    Vector3 position{0.0f};
    Quaternion rotation = math::Identity();

    Vector3 operator*(const Vector3& local) const { return position + rotation * local; }
    Pose operator*(const Pose& local) const {
        return {position + rotation * local.position, rotation * local.rotation};
    }
    Pose Inverse() const {
        const Quaternion inverse = glm::inverse(rotation);
        return {inverse * -position, inverse};
    }
};

}  // namespace platform
