#pragma once

#include <chrono>

#include "app/RunTally.h"

namespace app {

// A line on the log every few seconds of wall time, so that a long headless run shows it is alive.
// Short runs print nothing. Only the log sees wall time: the game's output stays the same.
class RunProgress {
public:
    static constexpr std::chrono::seconds kInterval{2};

    RunProgress();
    void Tick(const RunCounts& counts, double gameSeconds);

private:
    std::chrono::steady_clock::time_point next_;
};

}  // namespace app
