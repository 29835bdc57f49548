/*
 * Moves between following the player, zooming on a thrown ball's aim point and framing the finish,
 * mostly by tweening camera fields. StartTrackingTarget records the main camera's size, from which
 * the screen placement and the zoom are both worked out. Stopping ends the zoom and schedules
 * ReleaseTracking, which resets the two state flags. The cameras and the zoom target have to be
 * set before a throw, or tracking does not start.
 */
#include "game/LevelServices/CamerasController.h"

#include <algorithm>

#include "platform/camera/VirtualCamera.h"
#include "platform/camera/VirtualCameraFraming.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/tweens/TransformTweens.h"

namespace VALMOR::LevelServices {

namespace {

constexpr float kStepResizeSeconds = 0.7f;
constexpr float kZoomSeconds = 3.0f;
// Above the main camera's authored priority while tracking; below it once released.
constexpr int kTrackingPriority = 11;
constexpr int kReleasedPriority = 0;
// Screen widths the aim point moves left at full zoom, so the ball's arc has room on the right.
constexpr float kZoomScreenShift = -0.15f;

constexpr float kFinishScreenX = 0.5f;
constexpr float kFinishScreenY = 0.469f;
constexpr platform::Vector3 kFinishOffset{-0.75f, 2.0f, 0.0f};
constexpr platform::Vector3 kFinishRotation{15.0f, -135.0f, 0.0f};
constexpr float kFinishSize = 4.0f;
constexpr float kFinishFramingSeconds = 1.0f;
constexpr float kFinishSizeSeconds = 2.0f;

}  // namespace

void CamerasController::Construct(platform::Camera& camera) {
    mainCamera = camera;
}

void CamerasController::SetPlayer(platform::Transform& playerT) {
    if (mainVCam) mainVCam->SetFollow(&playerT);
}

void CamerasController::SetZoomTarget(platform::Transform& targetT) {
    // Keeps the owning object; its transform is fetched again when tracking starts.
    _zoomTargetT = targetT.gameObject();
}

void CamerasController::ChangeCamSizeForStepLength(float distance, bool zeroDuration) {
    if (!mainVCam || !mainCamera) return;
    const float aspect = mainCamera->aspect();
    // The second term scales the step by how narrow the screen is. For a step of 4 it adds 4 at
    // the reference aspect of 0.4865, but only 2 on a screen twice as wide, 0.973.
    const float size =
        distanceToExtraCamSizeCurve.Evaluate(distance) + referenceAspectRatio / aspect * distance;
    platform::VirtualCamera* vcam = mainVCam.get();
    engine().tweens().To(
        vcam->gameObject(), [vcam] { return vcam->lens.orthographicSize; },
        [vcam](float value) { vcam->lens.orthographicSize = value; }, size,
        zeroDuration ? 0.0f : kStepResizeSeconds);
}

void CamerasController::StartTrackingTarget() {
    if (!mainVCam || !trackTargetVCam || !_zoomTargetT) return;
    // Must be stored before SetupTransposerScreen and SetTargetTrackPercent, which both read it.
    // It stays fixed during the zoom, so later changes to the main camera's size do not disturb
    // it.
    _startTargetTrackSize = mainVCam->lens.orthographicSize;
    trackTargetVCam->transform().SetPosition(mainVCam->transform().position());
    SetupTransposerScreen();
    platform::Transform* target = &_zoomTargetT->transform();
    trackTargetVCam->SetLookAt(target);
    trackTargetVCam->SetFollow(target);
    trackTargetVCam->priority = kTrackingPriority;
    _trackingRingNow = true;
    // Goes live this frame, before the zoom's first step: it starts at the main camera's size.
    SetTargetTrackPercent(0.0f);
    // The handle is kept so that StopTrackingTarget can end the zoom early.
    _zoomToTargetTween = engine().tweens().To(
        gameObject(), [] { return 0.0f; }, [this](float value) { SetTargetTrackPercent(value); }, 1.0f,
        kZoomSeconds);
}

// Places the aim point in the tracking view where the main camera shows it now, apart from the
// shift to the left, so the switch does not make it jump.
void CamerasController::SetupTransposerScreen() {
    platform::VirtualCameraFraming* framing = trackTargetVCam->framing();
    if (!framing || !mainCamera) return;
    const platform::Vector3 onScreen = mainCamera->WorldToScreenPoint(_zoomTargetT->transform().position());
    const float k = startSizeToZoomPercent01.Evaluate(_startTargetTrackSize);
    // A zoom fraction of 0.5 moves the point left by 0.075 of the screen width.
    framing->screenX = onScreen.x / static_cast<float>(mainCamera->pixelWidth()) + k * kZoomScreenShift;
    // Screen points count up from the bottom while the framing counts down from the top: a point
    // at 1500 of 2000 pixels becomes 0.25.
    framing->screenY = 1.0f - onScreen.y / static_cast<float>(mainCamera->pixelHeight());
}

void CamerasController::SetTargetTrackPercent(float val01) {
    if (!trackTargetVCam) return;
    const float s = _startTargetTrackSize;
    const float k = startSizeToZoomPercent01.Evaluate(s);
    // Works out to s * (1 - val01 * k), with val01 held to 0..1. For s = 10 and k = 0.4 the size
    // goes from 10 through 8 at the halfway point to 6.
    trackTargetVCam->lens.orthographicSize = s + std::clamp(val01, 0.0f, 1.0f) * ((s - s * k) - s);
}

void CamerasController::StopTrackingTarget(bool noDelay) {
    if (!_trackingRingNow) return;
    // Marks the release as pending, which makes StopTrackingIfNotStoppedBefore do nothing until
    // ReleaseTracking has run.
    _startedStopTracking = true;
    _zoomToTargetTween.Kill(false);
    _zoomToTargetTween = {};
    // Real time: slow motion after a score must not hold the camera on the ring.
    engine().tweens().DelayedCall(
        gameObject(), noDelay ? 0.0f : stopTrackingTargetDelay, [this] { ReleaseTracking(); }, true);
}

void CamerasController::StopTrackingIfNotStoppedBefore(bool noDelay) {
    if (!_startedStopTracking) StopTrackingTarget(noDelay);
}

void CamerasController::ReleaseTracking() {
    // Tracking counts as on through the whole delay and ends only here.
    _trackingRingNow = false;
    if (trackTargetVCam) {
        // Dropping the priority hands the view back to the main camera; the targets are then
        // cleared so this camera stops following the aim point.
        trackTargetVCam->priority = kReleasedPriority;
        trackTargetVCam->SetLookAt(nullptr);
        trackTargetVCam->SetFollow(nullptr);
    }
    // Without this reset, StopTrackingIfNotStoppedBefore would ignore the next throw.
    _startedStopTracking = false;
}

void CamerasController::ToFinishSetup() {
    if (!mainVCam) return;
    platform::Tweens& tweens = engine().tweens();
    platform::VirtualCamera* vcam = mainVCam.get();
    // A camera without framing still gets the finish rotation and size below.
    if (platform::VirtualCameraFraming* framing = vcam->framing()) {
        const platform::GameObject& link = framing->gameObject();
        tweens.To(
            link, [framing] { return framing->screenX; }, [framing](float v) { framing->screenX = v; },
            kFinishScreenX, kFinishFramingSeconds);
        tweens.To(
            link, [framing] { return framing->screenY; }, [framing](float v) { framing->screenY = v; },
            kFinishScreenY, kFinishFramingSeconds);
        tweens.To(
            link, [framing] { return framing->trackedObjectOffset; },
            [framing](platform::Vector3 v) { framing->trackedObjectOffset = v; }, kFinishOffset,
            kFinishFramingSeconds);
    }
    platform::tween::LocalRotate(tweens, vcam->transform(), kFinishRotation, kFinishFramingSeconds);
    // Takes twice as long as the framing and rotation, so the size is still changing for a second
    // after they have settled.
    tweens.To(
        vcam->gameObject(), [vcam] { return vcam->lens.orthographicSize; },
        [vcam](float v) { vcam->lens.orthographicSize = v; }, kFinishSize, kFinishSizeSeconds);
}

}  // namespace VALMOR::LevelServices
