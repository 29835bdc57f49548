#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace platform {

// The wall-clock date and time the game reads. Real by default; once driven it shows an epoch plus
// the seconds it has been advanced, so headless runs read the same times on every run.
class DeviceClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // 2026-01-01 00:00:00 UTC: the date a run that steps in fixed frames (headless, a screenshot
    // run) believes it starts at. Such a run drives the clock on by each frame's time, so what the
    // game reads from it (the win card's time, analytics) is the same on every run.
    static constexpr std::chrono::sys_seconds kFixedStepEpoch{std::chrono::seconds{1767225600}};

    TimePoint Now() const;
    // Whole seconds since 1970-01-01 UTC, rounded down (earlier times are negative).
    std::int64_t UnixSeconds() const;

    // Switches to driven mode at `epoch`, or restarts it there.
    void Drive(TimePoint epoch);
    // Moves a driven clock on; ignored by the real clock. A wall clock does not go back: negative and
    // non-finite values are ignored.
    void Advance(double seconds);
    bool IsDriven() const { return epoch_.has_value(); }

private:
    std::optional<TimePoint> epoch_;
    // Summed in seconds rather than in clock ticks: rounding every frame's 1/60 s to a tick would
    // drift by a microsecond a minute.
    double drivenSeconds_ = 0.0;
};

}  // namespace platform
