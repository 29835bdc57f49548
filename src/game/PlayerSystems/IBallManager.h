#pragma once

#include "platform/events/Event.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace VALMOR::BallSystems {
class Ball;
}

namespace VALMOR::PlayerSystems {

// What the player character and the step controller need of the ball manager on the character's
// template: a new ball in the hand, the launch of the current one, and word of a new ball, a thrown
// ball and the end of its flight. The ball manager derives from it.
class IBallManager : public platform::Component {
public:
    // A new ball sits in the hand.
    platform::Event<BallSystems::Ball&> OnBallRespawned;
    // The current ball was just thrown.
    platform::Event<BallSystems::Ball&> OnBallWasThrown;
    // The thrown ball's miss tracking ended, scored or not.
    platform::Event<> OnBallEndedFlight;
    // The tracking ended and the ball never got into a ring; tells whether it was a fireball.
    platform::Event<bool> OnBallMissed;

    // Discards the current ball, if any, and puts a new one in the hand.
    virtual void RespawnBall() = 0;
    // Launches the current ball at `dir` (m/s, its length the speed) and `speed` (m/s).
    virtual void Throw(const platform::Vector3& dir, float speed) = 0;
};

}  // namespace VALMOR::PlayerSystems
