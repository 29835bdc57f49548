#pragma once

#include <string>
#include <string_view>

#include "platform/animation/AnimationEventReceiver.h"
#include "platform/events/Event.h"

namespace VALMOR::PlayerSystems {

// Receives the animation events of the character's clips, on the object of its Animator, and passes
// them on. The jump-start and throw slots are one-shot: each raise empties them, so a callback put
// there runs exactly once, at the next such event.
class PlayerAnimationEventsHandler final : public platform::AnimationEventReceiver {
public:
    platform::Event<> OnJumpStart;
    platform::Event<> OnThrow;
    // Subscribers stay.
    platform::Event<const std::string&> OnCreativeEvent;

    PlayerAnimationEventsHandler();

    // Where the body leaves the column, in the jump clip.
    void AtJumpStar();
    // At the release of the ball, in the throw clip.
    void AtThrow();
    // In promotional clips.
    void AtCreativeEvent(const std::string& id);
};

}  // namespace VALMOR::PlayerSystems
