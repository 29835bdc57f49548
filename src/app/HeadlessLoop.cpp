#include "app/HeadlessLoop.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/time/DeviceClock.h"

namespace app {

HeadlessLoop::HeadlessLoop(platform::Engine& engine) : engine_(&engine) {
    engine_->clock().Drive(platform::DeviceClock::kFixedStepEpoch);
}

void HeadlessLoop::RunFor(double gameSeconds, const std::function<bool()>& done) {
    // Game time can stand still (time scale 0); a real-time cap keeps such a run finite.
    const double realLimit = gameSeconds * 100.0 + 60.0;
    const double start = engine_->time().time;
    const double realStart = engine_->time().unscaledTime;
    // The tolerance absorbs rounding in the sum of frame times, and never swallows a whole short run.
    const double tolerance = std::min(1e-9, gameSeconds / 2);
    while (engine_->time().time - start < gameSeconds - tolerance &&
           engine_->time().unscaledTime - realStart < realLimit && frames_ < kMaxFrames) {
        if (Frame(done)) return;
    }
}

bool HeadlessLoop::Frame(const std::function<bool()>& done) {
    engine_->Frame(kFrameSeconds);
    engine_->clock().Advance(kFrameSeconds);
    ++frames_;
    return done && done();
}

}  // namespace app
