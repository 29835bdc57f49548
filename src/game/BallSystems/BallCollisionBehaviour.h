#pragma once

#include "platform/scene/Component.h"

namespace VALMOR::BallSystems {

// Marks an object the ball can touch; each flag names what a contact with it does. Authored per
// object; an object without a marker only makes the contact's sound and pulse.
class BallCollisionBehaviour final : public platform::Component {
public:
    // Passing through the ball's close-call volume without touching it makes a close call.
    bool IsCloseCallObject = false;
    // The ball glows.
    bool IsBallHitEffectInvoker = false;
    // The step's money reward pays for the hit (the ball itself ignores this flag).
    bool IsMoneyRewardGiver = false;
    // The ball's shot is no longer clear.
    bool IsClearShotBreaker = false;
};

}  // namespace VALMOR::BallSystems
