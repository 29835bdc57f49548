#pragma once

#include <string>

#include "app/RunTally.h"

namespace app {

// The one JSON object `--summary` prints at the end of a run.
struct RunSummary {
    RunCounts counts;
    int coins = 0;  // banked in the run: the saved balance at the end less the one loaded at the start
    double simSeconds = 0.0;
    double wallSeconds = 0.0;

    // Fields in a fixed order; seconds to the hundredth, so that runs with one seed print the same
    // text, wall time aside.
    std::string ToJson() const;
};

}  // namespace app
