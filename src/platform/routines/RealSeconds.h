#pragma once

namespace platform {

// `co_await RealSeconds{t}` inside a routine: as Seconds, on Time::unscaledTime, so it runs on
// while the game is paused.
struct RealSeconds {
    double seconds = 0.0;
};

}  // namespace platform
