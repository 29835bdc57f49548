/*
 * Logs the run's counts at most once per kInterval, timed by a steady clock that changes to the
 * system time cannot move.
 */
#include "app/RunProgress.h"

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace app {

RunProgress::RunProgress() : next_(std::chrono::steady_clock::now() + kInterval) {}

void RunProgress::Tick(const RunCounts& counts, double gameSeconds) {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_) return;
    // Set from now, so a long frame brings one line, not several.
    next_ = now + kInterval;
    platform::Log::Info(fmt::format("hoops: {:.0f} s of game time, {} levels won, {} lost, {} throws",
                                    gameSeconds, counts.levelsWon, counts.levelsLost, counts.throws));
}

}  // namespace app
