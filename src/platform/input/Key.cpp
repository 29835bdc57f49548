/*
 * Converts keys to and from their names through one table indexed by the enum's value, so kNames
 * must keep exactly the order of Key.
 */
#include "platform/input/Key.h"

#include <array>

namespace platform {

namespace {
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",      "S",
    "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Escape", "Space",
};
}  // namespace

std::string_view KeyName(Key key) {
    return kNames[static_cast<std::size_t>(key)];
}

// Searches the table in order; a name not in it gives nullopt.
std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace platform
