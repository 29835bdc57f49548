/*
 * Passes pulses to whichever backend is installed and drops them while the switch is off.
 */
#include "platform/haptics/Haptics.h"

#include <utility>

#include "platform/haptics/RecordingHapticsBackend.h"

namespace platform {

Haptics::Haptics(const Time& time)
    : time_(&time), backend_(std::make_unique<RecordingHapticsBackend>(time)) {}

Haptics::~Haptics() = default;

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    // Null is replaced at once, so backend_ always points somewhere and Pulse needs no check.
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingHapticsBackend>(*time_);
}

void Haptics::Pulse(HapticKind kind) {
    if (enabled_) backend_->Pulse(kind);
}

}  // namespace platform
