#pragma once

#include "game/PlayerSystems/ICamerasController.h"
#include "platform/curve/Curve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tweens/TweenHandle.h"

namespace platform {
class Camera;
class GameObject;
class Transform;
class VirtualCamera;
}  // namespace platform

namespace VALMOR::LevelServices {

// Drives the level's two virtual cameras: the main one follows the player, sized so each step's
// length fits the screen; the tracking one takes over while a thrown ball flies, zooming in on the
// aim point, and hands back after a score or the end of the flight. Which one shows is the brain's
// choice by priority (the main camera's authored priority lies between 0 and 11). One per level.
class CamerasController final : public PlayerSystems::ICamerasController {
public:
    // Each with its framing on its object or in its children.
    platform::Ref<platform::VirtualCamera> mainVCam;
    platform::Ref<platform::VirtualCamera> trackTargetVCam;
    // Screen width / height for which distanceToExtraCamSizeCurve was authored.
    float referenceAspectRatio = 0.4865f;
    // Extra orthographic size (metres) by step distance (metres).
    platform::Curve distanceToExtraCamSizeCurve;
    // Seconds of real time before the tracking camera lets go after a score.
    float stopTrackingTargetDelay = 0.2f;
    // Zoom fraction 0..1 by the main camera's orthographic size at the throw.
    platform::Curve startSizeToZoomPercent01;

    // The rendering camera, through which the aim point is seen when tracking starts.
    void Construct(platform::Camera& mainCamera);

    void SetPlayer(platform::Transform& playerT);
    // The aim point to track; set before the first throw.
    void SetZoomTarget(platform::Transform& targetT);

    // A thrown ball: the tracking camera goes live where the main camera is and zooms in on the
    // aim point over 3 seconds of game time.
    void StartTrackingTarget() override;
    // Lets the tracking camera go after stopTrackingTargetDelay seconds of real time, or at the
    // next tween update with noDelay. Does nothing while not tracking.
    void StopTrackingTarget(bool noDelay);
    // StopTrackingTarget unless a release is already pending.
    void StopTrackingIfNotStoppedBefore(bool noDelay) override;

    // Tweens the main camera's size so that a step of `distance` metres fits the screen: over 0.7
    // seconds, or at the next tween update with zeroDuration.
    void ChangeCamSizeForStepLength(float distance, bool zeroDuration);
    // Frames the winning character: the main camera's framing, rotation and size tween to the finish.
    void ToFinishSetup();

    bool trackingRingNow() const { return _trackingRingNow; }
    bool startedStopTracking() const { return _startedStopTracking; }

private:
    void SetupTransposerScreen();
    void SetTargetTrackPercent(float val01);
    void ReleaseTracking();

    platform::Ref<platform::Camera> mainCamera;
    float _startTargetTrackSize = 0.0f;
    bool _trackingRingNow = false;
    bool _startedStopTracking = false;
    platform::Ref<platform::GameObject> _zoomTargetT;
    platform::TweenHandle _zoomToTargetTween;
};

}  // namespace VALMOR::LevelServices
