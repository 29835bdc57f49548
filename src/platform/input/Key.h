#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The keys the game reads: the diagnostic keys and a few more for development builds.
enum class Key : std::uint8_t {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Escape,
    Space,
};

inline constexpr int kKeyCount = static_cast<int>(Key::Space) + 1;

// Names as the window system spells them ("G", "7", "Escape", "Space"), which is also how input
// scripts write them. Exact spelling: "g" names no key.
std::string_view KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace platform
