/*
 * Each LateUpdate takes the registry's live virtual camera, has it place itself and writes the
 * resulting state to the Camera found in Awake. GoLive only sets up a blend; LateUpdate advances,
 * mixes and ends it. shown_ keeps the last state written, so an interrupted blend can carry on
 * from it.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/camera/VirtualCameraRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"

namespace platform {

namespace {

// Frame times are floats: a blend a hair short of its time after its frames counts as done.
constexpr float kTimeEpsilon = 1e-5f;

}  // namespace

void CameraBrain::Awake() {
    camera_ = GetComponent<Camera>();
    if (!camera_) Log::Error("CameraBrain on '" + gameObject().name() + "' has no Camera beside it");
}

void CameraBrain::GoLive(VirtualCamera& next) {
    VirtualCamera* previous = live_.get();
    live_ = next;
    if (!previous || defaultBlend.time <= 0.0f) {
        blending_ = false;
        return;
    }
    // shown_ still holds last frame's mix here. Starting from the previous camera's own pose
    // instead would make the picture jump.
    if (blending_) {
        blendFrom_.Reset();
        fromState_ = shown_;
    } else {
        blendFrom_ = *previous;
        fromState_ = previous->State();
    }
    blending_ = true;
    blendElapsed_ = 0.0f;
    blendTime_ = defaultBlend.time;
}

void CameraBrain::LateUpdate() {
    if (!camera_) return;
    VirtualCamera* next = engine().virtualCameras().Live();
    if (!next) return;

    const Time& time = engine().time();
    const float dt = ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
    // Time is not added in the frame of the change, so a blend starts at an elapsed time of 0.
    if (next != live_.get()) {
        GoLive(*next);
    } else if (blending_) {
        blendElapsed_ += dt;
    }

    const float aspect = camera_->aspect();
    const CameraState target = next->UpdateState(dt, aspect);
    // Tested before the mix, so the division below stays under 1 and the last frame shows the
    // target exactly.
    if (blending_ && blendElapsed_ + kTimeEpsilon >= blendTime_) blending_ = false;
    if (blending_) {
        VirtualCamera* from = blendFrom_.get();
        // If the outgoing camera is disabled or gone, fromState_ keeps the last state it gave.
        if (from && from->isActiveAndEnabled()) fromState_ = from->UpdateState(dt, aspect);
        shown_ =
            CameraState::Lerp(fromState_, target, Evaluate(defaultBlend.ease, blendElapsed_ / blendTime_));
    } else {
        blendFrom_.Reset();
        shown_ = target;
    }

    camera_->transform().SetPositionAndRotation(shown_.position, shown_.rotation);
    camera_->orthographicSize = shown_.orthographicSize;
}

}  // namespace platform
