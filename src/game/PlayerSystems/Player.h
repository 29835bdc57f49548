#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace VALMOR::Sound {
class SoundsPlayer;
}

namespace VALMOR::PlayerSystems {

class CharacterSkin;
class IBallManager;
class IBallsLeftCounter;
class ICamerasController;
class PlayerAnimations;
class PlayerMovement;
class PlayerThrow;
class PlayerVisual;
class UserInput;

// The root of the player character: wires its parts together, prepares every new throw, turns the
// touch input on and off, and knows whether the level is lost. Losing is final for the level: input
// stays off and no throw is prepared again.
class Player final : public platform::Component {
public:
    // Part types are named in full here: the accessors below take their names.
    // The six parts of the character's template; all must be set, they are not checked.
    platform::Ref<PlayerSystems::CharacterSkin> characterSkin;
    platform::Ref<PlayerSystems::PlayerVisual> playerVisual;
    platform::Ref<PlayerSystems::PlayerAnimations> playerAnimations;
    platform::Ref<PlayerSystems::PlayerMovement> playerMovement;
    platform::Ref<IBallManager> ballManager;
    platform::Ref<PlayerSystems::PlayerThrow> playerThrow;
    // Prepares the first throw by itself when it starts, for scenes without a step controller.
    bool startNextThrowFromStart = false;

    // The camera controller, ball budget and sound player may be absent; what needs them is skipped.
    void Construct(UserInput& userInput, ICamerasController* camerasController,
                   IBallsLeftCounter* ballsLeftCounter, Sound::SoundsPlayer* soundsPlayer);

    PlayerSystems::CharacterSkin& CharacterSkin() const;
    PlayerSystems::PlayerVisual& PlayerVisual() const;
    PlayerSystems::PlayerAnimations& PlayerAnimations() const;
    PlayerSystems::PlayerMovement& PlayerMovement() const;
    IBallManager& BallManager() const;
    PlayerSystems::PlayerThrow& PlayerThrow() const;

    // The ready idle now; after `zeroDelay` ? 0 : 0.2 seconds of real time (at the tween update
    // even for 0): a new ball in the hand, aiming on, input allowed.
    void StartNewThrow(bool zeroDelay);
    // Touch input allowed or not; never allowed once the level is lost.
    void EnableControls(bool enable);
    // After the last step.
    void AtFinished();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void AtAllBallsLost();

    platform::Ref<UserInput> userInput;
    platform::Ref<ICamerasController> camerasController;
    platform::Ref<IBallsLeftCounter> ballsLeftCounter;
    platform::Ref<Sound::SoundsPlayer> soundsPlayer;
    bool _hasLost = false;
    platform::Subscription _ballWasThrownSubscription;
    platform::Subscription _ballEndedFlightSubscription;
    platform::Subscription _doThrowSubscription;
};

}  // namespace VALMOR::PlayerSystems
