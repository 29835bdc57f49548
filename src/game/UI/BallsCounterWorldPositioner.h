#pragma once

#include "platform/events/Event.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Camera;
class Canvas;
class CanvasGroup;
}  // namespace platform
namespace VALMOR::LevelServices {
class LevelStepsController;
}
namespace VALMOR::PlayerSystems {
class Player;
class PlayerMovement;
}  // namespace VALMOR::PlayerSystems

namespace VALMOR::BallSystems {

// Carries the world-space canvas of the balls counter beside the player character, turned to face the
// main camera; it fades out while the character jumps and goes for good once the last ring has
// counted a ball. Meant to sit on the canvas's own object, so the canvas takes the camera's
// orientation. Needs the step controller's player by the time it starts.
class BallsCounterWorldPositioner final : public platform::Component {
public:
    platform::Ref<platform::Canvas> canvas;
    platform::Ref<platform::CanvasGroup> canvasGroup;
    // From the character's position to the canvas, world axes (not turned with the character).
    platform::Vector3 offset{0.0f};

    void Construct(LevelServices::LevelStepsController& levelStepsController, platform::Camera& mainCam);

protected:
    void Awake() override;
    void Start() override;
    // After the frame's updates, so the canvas follows where the character ended up.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Each fade starts from its fixed start value and leaves any earlier one running.
    void FadeIn();
    void FadeOut();

    platform::Ref<LevelServices::LevelStepsController> levelStepsController;
    platform::Ref<platform::Camera> mainCam;
    platform::Ref<PlayerSystems::Player> player;
    platform::Ref<PlayerSystems::PlayerMovement> _movement;
    platform::Subscription _lastRing;
    platform::Subscription _startingJump;
    platform::Subscription _endingJump;
};

}  // namespace VALMOR::BallSystems
