#pragma once

#include "platform/math/Math.h"

namespace platform {

// What a virtual camera asks of the rendering camera for one frame: its world pose and its
// orthographic half-height.
struct CameraState {
    Vector3 position{0.0f};
    Quaternion rotation = math::Identity();
    float orthographicSize = 5.0f;

    // Position and size straight, rotation the shortest way; t is not clamped.
    static CameraState Lerp(const CameraState& from, const CameraState& to, float t);
};

}  // namespace platform
