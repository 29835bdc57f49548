#pragma once

#include <chrono>

namespace app {

// Paces the windowed loop to a steady frame rate: each frame has a slot of 1/rate seconds, and the
// loop sleeps from the end of its work to the end of the slot. Slots follow one another without drift
// (a late wake-up is taken from the next slot); a frame that overruns its slot starts a fresh one
// rather than making later frames hurry to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    FramePacer(double framesPerSecond, Clock::time_point start);

    // Starts a frame at `now`; returns the real seconds since the previous frame started (since
    // `start` for the first).
    double BeginFrame(Clock::time_point now);
    // When the current frame's slot ends.
    Clock::time_point deadline() const { return deadline_; }

private:
    Clock::duration period_;
    Clock::time_point frameStart_;
    Clock::time_point deadline_;
};

}  // namespace app
