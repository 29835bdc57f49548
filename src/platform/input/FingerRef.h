#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/input/Finger.h"

namespace platform {

// A checked reference to one touch: reads absent once its finger is recycled (the frame after the
// release), even when the same Finger object later carries a new touch. Valid while the touch
// system that owns the finger lives, which is the engine's whole life.
class FingerRef {
public:
    FingerRef() = default;
    FingerRef(std::nullptr_t) {}
    FingerRef(Finger& finger) : finger_(&finger), serial_(finger.serial_) {}

    Finger* get() const { return finger_ && finger_->serial_ == serial_ ? finger_ : nullptr; }
    Finger* operator->() const { return get(); }
    Finger& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void Reset() { finger_ = nullptr; }

private:
    Finger* finger_ = nullptr;
    std::uint64_t serial_ = 0;
};

}  // namespace platform
