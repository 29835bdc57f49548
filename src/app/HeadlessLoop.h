#pragma once

#include <chrono>
#include <functional>
#include <limits>

namespace platform {
class Engine;
}

namespace app {

// Runs the engine without a window at a fixed frame time, as fast as the machine allows. The device
// clock follows simulated time from a fixed date, so two runs with one seed give the same output.
class HeadlessLoop {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // The engine counts frames in an int: a loop never runs more.
    static constexpr int kMaxFrames = std::numeric_limits<int>::max();

    explicit HeadlessLoop(platform::Engine& engine);

    // Runs frames until `gameSeconds` (above 0) of scaled game time have passed, one frame at least,
    // or until `done` (asked after every frame) says the run is over; never past kMaxFrames.
    void RunFor(double gameSeconds, const std::function<bool()>& done = {});
    // One frame of RunFor, without its limits: true when `done` says the run is over.
    bool Frame(const std::function<bool()>& done = {});
    int frames() const { return frames_; }

private:
    platform::Engine* engine_;
    int frames_ = 0;
};

}  // namespace app
