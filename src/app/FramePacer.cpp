/*
 * Measures the time between frame starts and moves the deadline that ends each slot.
 */
#include "app/FramePacer.h"

namespace app {

FramePacer::FramePacer(double framesPerSecond, Clock::time_point start)
    : period_(
          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))),
      frameStart_(start),
      deadline_(start) {}

double FramePacer::BeginFrame(Clock::time_point now) {
    const std::chrono::duration<double> elapsed = now - frameStart_;
    frameStart_ = now;
    // With a 10 ms period and a deadline of 100, starting at 103 gives 110, but starting at 112
    // gives 122.
    deadline_ = now - deadline_ < period_ ? deadline_ + period_ : now + period_;
    return elapsed.count();
}

}  // namespace app
