/*
 * Appends each pulse with the clock's values at the moment of the call.
 */
#include "platform/haptics/RecordingHapticsBackend.h"

#include "platform/engine/Time.h"

namespace platform {

void RecordingHapticsBackend::Pulse(HapticKind kind) {
    pulses_.push_back({kind, time_->frameCount, time_->unscaledTime});
}

}  // namespace platform
