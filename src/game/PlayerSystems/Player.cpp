/*
 * Runs the cycle of a throw by linking the character's parts through events. StartNewThrow
 * schedules a new ball, aiming and touch input; when the throw part raises OnDoThrow, the ball
 * manager launches the ball, and its own events start and stop the camera. Losing all balls sets
 * _hasLost, which blocks both new throws and input. Construct has to run before Awake, because
 * Awake decides from the camera reference whether to subscribe to the flight events.
 */
#include "game/PlayerSystems/Player.h"

#include "game/PlayerSystems/IBallManager.h"
#include "game/PlayerSystems/IBallsLeftCounter.h"
#include "game/PlayerSystems/ICamerasController.h"
#include "game/PlayerSystems/PlayerAnimations.h"
#include "game/PlayerSystems/PlayerMovement.h"
#include "game/PlayerSystems/PlayerThrow.h"
#include "game/PlayerSystems/PlayerVisual.h"
#include "game/PlayerSystems/Skins/CharacterSkin.h"
#include "game/PlayerSystems/UserInput.h"
#include "game/Sound/SoundsPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/tweens/Tweens.h"

namespace VALMOR::PlayerSystems {

namespace {
// Real seconds between a later throw's call and its ball in the hand.
constexpr float kNextThrowDelay = 0.2f;
}  // namespace

void Player::Construct(UserInput& userInput_, ICamerasController* camerasController_,
                       IBallsLeftCounter* ballsLeftCounter_, Sound::SoundsPlayer* soundsPlayer_) {
    userInput = userInput_;
    camerasController = camerasController_;
    ballsLeftCounter = ballsLeftCounter_;
    soundsPlayer = soundsPlayer_;
}

void Player::Awake() {
    if (camerasController) {
        _ballWasThrownSubscription = ballManager->OnBallWasThrown.Subscribe(this, [this](BallSystems::Ball&) {
            // The camera is looked up again at each event, since it may have gone after Awake
            // subscribed.
            if (ICamerasController* camera = camerasController.get()) camera->StartTrackingTarget();
        });
        _ballEndedFlightSubscription = ballManager->OnBallEndedFlight.Subscribe(this, [this] {
            if (ICamerasController* camera = camerasController.get())
                camera->StopTrackingIfNotStoppedBefore(true);
        });
    }
    // The throw part only reports direction and speed; the launch itself is the ball manager's,
    // reached through this link.
    _doThrowSubscription = playerThrow->OnDoThrow.Subscribe(this, [this](platform::Vector3 dir, float speed) {
        if (IBallManager* manager = ballManager.get()) manager->Throw(dir, speed);
    });
}

void Player::Start() {
    // No delay here, because there is no earlier throw to wait for.
    if (startNextThrowFromStart) StartNewThrow(true);
    if (IBallsLeftCounter* counter = ballsLeftCounter.get()) {
        counter->OnAllBallsLost.Subscribe(this, [this] { AtAllBallsLost(); });
    }
}

void Player::OnDestroy() {
    // Parts of the same template go in the same frame; a part already gone took its events along.
    if (IBallManager* manager = ballManager.get()) {
        manager->OnBallWasThrown.Unsubscribe(_ballWasThrownSubscription);
        manager->OnBallEndedFlight.Unsubscribe(_ballEndedFlightSubscription);
    }
    if (PlayerSystems::PlayerThrow* thrower = playerThrow.get())
        thrower->OnDoThrow.Unsubscribe(_doThrowSubscription);
}

PlayerSystems::CharacterSkin& Player::CharacterSkin() const {
    return *characterSkin;
}
PlayerSystems::PlayerVisual& Player::PlayerVisual() const {
    return *playerVisual;
}
PlayerSystems::PlayerAnimations& Player::PlayerAnimations() const {
    return *playerAnimations;
}
PlayerSystems::PlayerMovement& Player::PlayerMovement() const {
    return *playerMovement;
}
IBallManager& Player::BallManager() const {
    return *ballManager;
}
PlayerSystems::PlayerThrow& Player::PlayerThrow() const {
    return *playerThrow;
}

// The idle pose starts at once, while the ball and the controls wait for the delayed call, which
// is made on this object.
void Player::StartNewThrow(bool zeroDelay) {
    if (_hasLost) return;
    playerAnimations->PlayThrowReadyIdle();
    engine().tweens().DelayedCall(
        gameObject(), zeroDelay ? 0.0f : kNextThrowDelay,
        [this] {
            // Input comes last, so that by the time a touch is accepted the ball is in the hand
            // and the throw part is prepared.
            ballManager->RespawnBall();
            playerThrow->PrepareToThrow();
            EnableControls(true);
        },
        true);
}

void Player::EnableControls(bool enable) {
    // Checking _hasLost here also covers a throw already scheduled when the balls ran out: its
    // callback still asks for input, but gets it refused.
    userInput->SetInputAllowed(enable && !_hasLost);
}

void Player::AtFinished() {
    if (Sound::SoundsPlayer* sounds = soundsPlayer.get()) sounds->PlayVictory();
}

void Player::AtAllBallsLost() {
    // The flag is what makes the loss last; the call below only switches off input that is on now.
    _hasLost = true;
    EnableControls(false);
}

}  // namespace VALMOR::PlayerSystems
