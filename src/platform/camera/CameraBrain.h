#pragma once

#include "platform/camera/CameraState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tweens/Ease.h"

namespace platform {

class Camera;
class VirtualCamera;

// On the rendering camera's object: every LateUpdate it goes live with the engine's live virtual
// camera (VirtualCameraRegistry::Live), places it, and writes its pose and orthographic size to the
// camera. A change of live camera blends from the outgoing one, which keeps being placed during the
// blend; a change in the middle of a blend starts from the pose shown at that moment. The first
// camera, and one that follows a destroyed camera, cuts in. Without a virtual camera the camera is
// left alone.
//
// Targets moved in LateUpdate by components created after the brain are seen a frame late.
class CameraBrain final : public Component {
public:
    struct Blend {
        // Seconds; 0 or less cuts.
        float time = 2.0f;
        Ease ease = Ease::InOutSine;
    };

    Blend defaultBlend;
    // Blends and damping on real time, so slow motion does not stretch them.
    bool ignoreTimeScale = false;

    // The camera the brain last went live with; null before the first LateUpdate with one.
    VirtualCamera* liveCamera() const { return live_.get(); }
    bool IsBlending() const { return blending_; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void GoLive(VirtualCamera& next);

    Ref<Camera> camera_;
    Ref<VirtualCamera> live_;
    // Absent while blending from a frozen pose (an interrupted blend, a disabled camera).
    Ref<VirtualCamera> blendFrom_;
    CameraState fromState_;
    CameraState shown_;
    float blendElapsed_ = 0.0f;
    float blendTime_ = 0.0f;
    bool blending_ = false;
};

}  // namespace platform
