#pragma once

#include <bitset>

#include "platform/input/InputEvent.h"
#include "platform/input/InputQueue.h"
#include "platform/input/Key.h"

namespace platform {

// Key state for the frame, updated in the input stage from the shared input queue. A key pressed
// and released within one frame reads down and up in that frame and not held.
class Keyboard {
public:
    explicit Keyboard(InputQueue& queue) : queue_(&queue) {}
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // Held at the end of this frame's input stage.
    bool GetKey(Key key) const { return held_[Index(key)]; }
    // Went down in this frame.
    bool GetKeyDown(Key key) const { return down_[Index(key)]; }
    // Went up in this frame.
    bool GetKeyUp(Key key) const { return up_[Index(key)]; }

    // Entry points of the window's event pump; take effect at the next input stage. A down of a held
    // key (auto-repeat) and an up of a key that is not held change nothing.
    void QueueKeyDown(Key key) { queue_->Push(InputEvent::KeyDown(key)); }
    void QueueKeyUp(Key key) { queue_->Push(InputEvent::KeyUp(key)); }

private:
    friend class TouchInput;

    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    void BeginFrame();
    // False when the event changes nothing.
    bool Apply(const InputEvent& event);

    InputQueue* queue_;
    std::bitset<kKeyCount> held_;
    std::bitset<kKeyCount> down_;
    std::bitset<kKeyCount> up_;
};

}  // namespace platform
