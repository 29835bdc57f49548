#pragma once

#include "platform/haptics/HapticKind.h"

namespace platform {

// Where feedback goes: the recording backend in tests and headless runs, a device (a game
// controller's rumble) otherwise. Called only while haptics are switched on.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Pulse(HapticKind kind) = 0;
};

}  // namespace platform
