#include "platform/camera/VirtualCameraFraming.h"

#include <cmath>

#include "platform/scene/Transform.h"

namespace platform {

namespace {

// ln(0.01): the share of a jump left after one damping time.
constexpr float kLogResidual = -4.60517019f;

// The part of `jump` covered in `deltaTime` with a damping time of `seconds`.
float Damp(float jump, float seconds, float deltaTime) {
    if (seconds <= 0.0f || deltaTime <= 0.0f) return jump;
    return jump * (1.0f - std::exp(kLogResidual / seconds * deltaTime));
}

}  // namespace

Vector3 VirtualCameraFraming::FramedPoint(const Transform& target) const {
    return target.position() + target.rotation() * trackedObjectOffset;
}

Vector3 VirtualCameraFraming::Place(const Vector3& current, const Quaternion& rotation,
                                    float orthographicSize, float aspect, const Transform& target,
                                    float deltaTime) const {
    // The framed point in the camera's axes: screen fractions to metres of the orthographic view.
    const Vector3 onScreen{(screenX - 0.5f) * 2.0f * orthographicSize * aspect,
                           (0.5f - screenY) * 2.0f * orthographicSize, cameraDistance};
    const Vector3 desired = FramedPoint(target) - rotation * onScreen;
    const Vector3 jump = glm::conjugate(rotation) * (desired - current);
    const Vector3 step{Damp(jump.x, damping.x, deltaTime), Damp(jump.y, damping.y, deltaTime),
                       Damp(jump.z, damping.z, deltaTime)};
    return current + rotation * step;
}

}  // namespace platform
