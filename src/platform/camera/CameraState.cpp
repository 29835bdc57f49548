/*
 * Mixes two camera states field by field with one shared t, so position, rotation and size move in
 * step.
 */
#include "platform/camera/CameraState.h"

#include "platform/tweens/Interpolate.h"

namespace platform {

CameraState CameraState::Lerp(const CameraState& from, const CameraState& to, float t) {
    return {Interpolate(from.position, to.position, t), Interpolate(from.rotation, to.rotation, t),
            Interpolate(from.orthographicSize, to.orthographicSize, t)};
}

}  // namespace platform
