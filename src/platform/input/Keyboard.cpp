/*
 * Keeps held keys across frames and the presses and releases of one frame; BeginFrame must run
 * before the frame's first Apply, or the last frame's would linger.
 */
#include "platform/input/Keyboard.h"

namespace platform {

void Keyboard::BeginFrame() {
    down_.reset();
    up_.reset();
}

bool Keyboard::Apply(const InputEvent& event) {
    const std::size_t key = Index(event.key);
    const bool pressing = event.type == InputEvent::Type::KeyDown;
    if (held_[key] == pressing) return false;
    held_[key] = pressing;
    (pressing ? down_ : up_)[key] = true;
    return true;
}

}  // namespace platform
