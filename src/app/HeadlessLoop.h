#pragma once

#include <chrono>

namespace platform {
class Engine;
}

namespace app {

// Runs the engine without a window at a fixed frame time, as fast as the machine allows. The device
// clock follows simulated time from a fixed date, so two runs with one seed give the same output.
class HeadlessLoop {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit HeadlessLoop(platform::Engine& engine);

    // Runs frames until `gameSeconds` (above 0) of scaled game time have passed: one frame at least.
    void RunFor(double gameSeconds);
    int frames() const { return frames_; }

private:
    platform::Engine* engine_;
    int frames_ = 0;
};

}  // namespace app
