#pragma once

#include "platform/camera/CameraState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {

class Transform;
class VirtualCameraFraming;

// A camera pose that the brain on the rendering camera can go live with. The live one is the
// enabled virtual camera of the highest priority, the most recently enabled among equals.
//
// Its pose is its own transform. While it is live or blended from, each frame it is placed by the
// framing in its children (VirtualCameraFraming) when it has one and a follow target; without a
// framing, a look-at target turns it to face that target. Targets may be absent or destroyed: it
// then holds its transform where it is.
class VirtualCamera final : public Component {
public:
    struct Lens {
        // Half the visible height, metres.
        float orthographicSize = 5.0f;
    };

    int priority = 10;
    Lens lens;

    void SetFollow(Transform* target);
    void SetLookAt(Transform* target);
    Transform* follow() const;
    Transform* lookAt() const;

    // The framing on its object or in its children, the first one found; null without one.
    VirtualCameraFraming* framing();

    // Places the camera for a frame of `deltaTime` seconds on a screen `aspect` wide per unit of
    // height, and returns the pose and lens it asks for.
    CameraState UpdateState(float deltaTime, float aspect);
    // The pose and lens as they stand.
    CameraState State() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<GameObject> follow_;
    Ref<GameObject> lookAt_;
    Ref<VirtualCameraFraming> framing_;
};

}  // namespace platform
