#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace VALMOR::PlayerSystems {

class Player;

// The character's jump from one column to the next: the jump clip plays over the whole duration,
// and the body flies from the clip's jump-start event for the animations' in-air part of it.
class PlayerMovement final : public platform::Component {
public:
    // Must be set; not checked.
    platform::Ref<Player> player;

    platform::Event<> OnStartingJump;
    // The body has landed.
    platform::Event<> OnEndingJump;

    // Onto the pivot of `column`, the whole jump lasting `totalDuration` seconds of game time.
    void JumpToColumn(platform::GameObject& column, float totalDuration);
    // Turns the character to local Euler (0, 45, 0) over a second.
    void ToFinishSetup();
};

}  // namespace VALMOR::PlayerSystems
