#pragma once

#include <vector>

#include "platform/haptics/HapticsBackend.h"

namespace platform {

struct Time;

// Keeps every pulse, stamped with the engine's frame and real time. Clear() empties the record.
class RecordingHapticsBackend final : public HapticsBackend {
public:
    struct PulseRecord {
        HapticKind kind;
        int frame;        // Time::frameCount at the pulse
        double realTime;  // Time::unscaledTime at the pulse
    };

    // `time` must outlive the backend.
    explicit RecordingHapticsBackend(const Time& time) : time_(&time) {}

    void Pulse(HapticKind kind) override;

    const std::vector<PulseRecord>& pulses() const { return pulses_; }
    void Clear() { pulses_.clear(); }

private:
    const Time* time_;
    std::vector<PulseRecord> pulses_;
};

}  // namespace platform
