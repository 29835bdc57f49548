/*
 * Serves the system time until Drive() sets epoch_, then epoch_ plus the seconds Advance() has
 * summed.
 */
#include "platform/time/DeviceClock.h"

#include <cmath>

namespace platform {

DeviceClock::TimePoint DeviceClock::Now() const {
    if (!epoch_) return std::chrono::system_clock::now();
    return *epoch_ + std::chrono::round<std::chrono::system_clock::duration>(
                         std::chrono::duration<double>(drivenSeconds_));
}

std::int64_t DeviceClock::UnixSeconds() const {
    // Flooring matters before 1970: -0.5 s gives -1, where a plain cast would give 0.
    return std::chrono::floor<std::chrono::seconds>(Now().time_since_epoch()).count();
}

void DeviceClock::Drive(TimePoint epoch) {
    epoch_ = epoch;
    drivenSeconds_ = 0.0;
}

void DeviceClock::Advance(double seconds) {
    // NaN would slip past the `< 0.0` test alone.
    if (!epoch_ || !std::isfinite(seconds) || seconds < 0.0) return;
    drivenSeconds_ += seconds;
}

}  // namespace platform
