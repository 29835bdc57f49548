/*
 * Binds animation event names to handlers that raise the matching event for other parts of the
 * character.
 */
#include "game/PlayerSystems/PlayerAnimationEventsHandler.h"

#include <functional>

namespace VALMOR::PlayerSystems {

PlayerAnimationEventsHandler::PlayerAnimationEventsHandler() {
    // Events are matched by this text, so the clips must use the same spelling.
    Register("AtJumpStar", std::function<void()>([this] { AtJumpStar(); }));
    Register("AtThrow", std::function<void()>([this] { AtThrow(); }));
    Register("AtCreativeEvent", std::function<void(std::string_view)>(
                                    [this](std::string_view id) { AtCreativeEvent(std::string(id)); }));
}

void PlayerAnimationEventsHandler::AtJumpStar() {
    // Without the clear, callbacks from earlier jumps would run again at each later one.
    OnJumpStart.Raise();
    OnJumpStart.Clear();
}

void PlayerAnimationEventsHandler::AtThrow() {
    OnThrow.Raise();
    OnThrow.Clear();
}

void PlayerAnimationEventsHandler::AtCreativeEvent(const std::string& id) {
    OnCreativeEvent.Raise(id);
}

}  // namespace VALMOR::PlayerSystems
