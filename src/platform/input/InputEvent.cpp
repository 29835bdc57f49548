/*
 * Converts event types to and from their script names through one table indexed by the enum's
 * value.
 */
#include "platform/input/InputEvent.h"

#include <array>

namespace platform {

namespace {
// Must keep the order of InputEvent::Type: FingerUp is 2 and gives "up".
constexpr std::array<std::string_view, 5> kTypeNames = {"down", "move", "up", "key_down", "key_up"};
}  // namespace

std::string_view InputEventTypeName(InputEvent::Type type) {
    return kTypeNames[static_cast<std::size_t>(type)];
}

std::optional<InputEvent::Type> InputEventTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
        if (kTypeNames[i] == name) return static_cast<InputEvent::Type>(i);
    }
    return std::nullopt;
}

}  // namespace platform
