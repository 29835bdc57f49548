#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class Transform;

// On a virtual camera's object or one of its children: positions that camera so that the follow target,
// moved by `trackedObjectOffset` along the target's own axes, shows at (screenX, screenY) of an
// orthographic view: X from the left edge, Y from the top edge, both fractions of the screen. The
// camera keeps its rotation; only its position moves, `cameraDistance` metres back along its
// forward axis from the framed point.
class VirtualCameraFraming final : public Component {
public:
    float screenX = 0.5f;
    float screenY = 0.5f;
    Vector3 trackedObjectOffset{0.0f};
    float cameraDistance = 10.0f;
    // Seconds to cover 99% of a jump of the framed point, per camera axis (right, up, forward);
    // 0 follows exactly.
    Vector3 damping{0.0f};

    // The point on screen: the target's position plus the offset in the target's axes.
    Vector3 FramedPoint(const Transform& target) const;

    // Where a camera now at `current`, turned `rotation`, with orthographic half-height
    // `orthographicSize` and the screen's width / height `aspect`, goes after `deltaTime` seconds.
    // A deltaTime of 0 or less goes there at once.
    Vector3 Place(const Vector3& current, const Quaternion& rotation, float orthographicSize, float aspect,
                  const Transform& target, float deltaTime) const;
};

}  // namespace platform
