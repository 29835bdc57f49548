#pragma once

#include <memory>

#include "platform/haptics/HapticKind.h"
#include "platform/haptics/HapticsBackend.h"

namespace platform {

struct Time;

// The engine's haptic feedback (Engine::haptics()). Callers ask unconditionally; the global switch
// (the game's vibration setting) decides whether anything reaches the backend. Starts switched on,
// with a RecordingHapticsBackend.
class Haptics {
public:
    // `time` stamps what the default recording backend keeps; it must outlive this.
    explicit Haptics(const Time& time);
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    void Light() { Pulse(HapticKind::Light); }
    void Medium() { Pulse(HapticKind::Medium); }
    void Success() { Pulse(HapticKind::Success); }

    // While off every call above does nothing.
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    // Takes the backend; null goes back to recording.
    void SetBackend(std::unique_ptr<HapticsBackend> backend);
    HapticsBackend& backend() const { return *backend_; }

private:
    void Pulse(HapticKind kind);

    const Time* time_;
    std::unique_ptr<HapticsBackend> backend_;
    bool enabled_ = true;
};

}  // namespace platform
