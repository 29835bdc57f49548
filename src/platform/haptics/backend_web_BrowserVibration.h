#pragma once

#include "platform/haptics/HapticsBackend.h"

namespace platform {

// Feedback through the browser's vibration API, where the device has one (phones; desktops and some
// browsers have none, and then nothing happens). The browser lets a page vibrate only after the player
// has touched it, which the first throw always is.
class BrowserVibration final : public HapticsBackend {
public:
    void Pulse(HapticKind kind) override;
};

}  // namespace platform
