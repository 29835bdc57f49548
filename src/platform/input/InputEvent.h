#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/input/Key.h"
#include "platform/math/Math.h"

namespace platform {

// One finger or key event, as every source (window, input script, bot) hands it to the input stage.
struct InputEvent {
    enum class Type : std::uint8_t { FingerDown, FingerMove, FingerUp, KeyDown, KeyUp };

    Type type = Type::FingerDown;
    int finger = 0;            // finger events
    Vector2 position{0.0f};    // finger events: pixels, origin bottom-left, y up
    bool hasPosition = false;  // an up without a position lifts the finger where it is
    Key key = Key::A;          // key events

    static InputEvent Down(int finger, Vector2 position) {
        return {Type::FingerDown, finger, position, true};
    }
    static InputEvent Move(int finger, Vector2 position) {
        return {Type::FingerMove, finger, position, true};
    }
    static InputEvent Up(int finger) { return {Type::FingerUp, finger, Vector2(0.0f), false}; }
    static InputEvent Up(int finger, Vector2 position) { return {Type::FingerUp, finger, position, true}; }
    static InputEvent KeyDown(Key key) { return {Type::KeyDown, 0, Vector2(0.0f), false, key}; }
    static InputEvent KeyUp(Key key) { return {Type::KeyUp, 0, Vector2(0.0f), false, key}; }

    bool IsFinger() const {
        return type == Type::FingerDown || type == Type::FingerMove || type == Type::FingerUp;
    }
};

// The "type" of an input script line: "down", "move", "up", "key_down", "key_up".
std::string_view InputEventTypeName(InputEvent::Type type);
std::optional<InputEvent::Type> InputEventTypeFromName(std::string_view name);

}  // namespace platform
