#pragma once

#include <chrono>
#include <functional>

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

    // Runs frames until `gameSeconds` (above 0) of scaled game time have passed, one frame at least,
    // or until `done` (asked after every frame) says the run is over.
    void RunFor(double gameSeconds, const std::function<bool()>& done = {});
    int frames() const { return frames_; }

private:
    platform::Engine* engine_;
    int frames_ = 0;
};

}  // namespace app
