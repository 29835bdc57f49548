/*
 * Keeps the balls counter's canvas at a fixed offset from the character and facing along the
 * camera's view. Awake gives the canvas its camera, Start finds the character and subscribes to
 * its jump events and to the last ring, and LateUpdate places the panel each frame. Jump start and
 * end trigger the two fades.
 */
#include "game/UI/BallsCounterWorldPositioner.h"

#include "game/LevelServices/LevelStepsController.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/PlayerMovement.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace VALMOR::BallSystems {

namespace {
constexpr float kFadeDuration = 0.3f;  // game seconds
}

void BallsCounterWorldPositioner::Construct(LevelServices::LevelStepsController& steps,
                                            platform::Camera& camera) {
    levelStepsController = steps;
    mainCam = camera;
}

void BallsCounterWorldPositioner::Awake() {
    canvas->worldCamera = mainCam;
}

void BallsCounterWorldPositioner::Start() {
    PlayerSystems::Player& character = levelStepsController->Player();
    player = character;
    _lastRing =
        levelStepsController->OnBallGotInLastRing.Subscribe(this, [this] { gameObject().SetActive(false); });
    PlayerSystems::PlayerMovement& movement = character.PlayerMovement();
    // Kept so that OnDestroy can unsubscribe without going through the step controller or the
    // character, either of which may be gone by then.
    _movement = movement;
    _startingJump = movement.OnStartingJump.Subscribe(this, [this] { FadeOut(); });
    _endingJump = movement.OnEndingJump.Subscribe(this, [this] { FadeIn(); });
}

void BallsCounterWorldPositioner::LateUpdate() {
    platform::Transform& panel = canvas->transform();
    panel.SetPosition(player->transform().position() + offset);
    const platform::Transform& camera = mainCam->transform();
    // Looking at a point one step ahead along the camera's forward axis keeps the panel parallel
    // to the view instead of turning it toward the camera's position. From (2, 1, 0) with forward
    // (0, 0, 1) it looks at (2, 1, 1). The aim point is read after the move above, so it starts
    // from the new place.
    panel.LookAt(transform().position() + camera.forward(), camera.up());
}

void BallsCounterWorldPositioner::OnDestroy() {
    if (auto* steps = levelStepsController.get()) steps->OnBallGotInLastRing.Unsubscribe(_lastRing);
    if (auto* movement = _movement.get()) {
        movement->OnStartingJump.Unsubscribe(_startingJump);
        movement->OnEndingJump.Unsubscribe(_endingJump);
    }
}

void BallsCounterWorldPositioner::FadeIn() {
    platform::tween::Fade(engine().tweens(), *canvasGroup, 1.0f, kFadeDuration).From(0.0f);
}

void BallsCounterWorldPositioner::FadeOut() {
    platform::tween::Fade(engine().tweens(), *canvasGroup, 0.0f, kFadeDuration).From(1.0f);
}

}  // namespace VALMOR::BallSystems
