#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "app/FramePacer.h"

namespace platform {
class Engine;
class Window;
}  // namespace platform

namespace app {

// Plays the game in its window: each frame pumps the window's events, runs the engine on the real
// time since the previous frame, draws, swaps, and sleeps out the rest of a 1/60 s slot. F12 writes
// screenshot-<n>.png into the data directory. A routine that fails is logged and play goes on.
//
// A run for a --screenshot steps the engine 1/60 s a frame without sleeping, as headless runs do, and
// like them drives the device clock from a fixed date by each frame's time, so the picture at a game
// time (the win card's time included) is the same on every run and machine.
class WindowLoop {
public:
    static constexpr double kFramesPerSecond = 60.0;

    // Draws the frame into the drawable (real pixels: larger than the window on a high-DPI display).
    using Draw = std::function<void(platform::Engine& engine, int drawableWidth, int drawableHeight)>;

    struct Options {
        // Where F12 screenshots go.
        std::filesystem::path dataDirectory{};
        // Write this frame as a PNG to `screenshot` once `screenshotAt` seconds of game time have passed,
        // then end the run.
        std::optional<std::filesystem::path> screenshot{};
        double screenshotAt = 0.0;
        // When the program started: the first swap logs how long the first frame took to show.
        std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();
    };

    enum class End { Closed, ScreenshotWritten, Done };

    // Both must outlive the loop.
    WindowLoop(platform::Window& window, platform::Engine& engine, Options options);

    void SetDraw(Draw draw) { draw_ = std::move(draw); }

    // Runs frames until the window is closed, the --screenshot frame is written, or `done` (asked after
    // every frame's engine step) says the run is over. Throws std::runtime_error when the --screenshot
    // file cannot be written.
    End Run(const std::function<bool()>& done = {});
    // One frame of Run, for a platform that calls the game once a frame and paces the frames itself:
    // how the run ended, or nothing while it goes on.
    std::optional<End> Frame(const std::function<bool()>& done = {});
    int frames() const { return frames_; }

private:
    // The frame as drawn so far, before the swap.
    void WriteFrame(const std::filesystem::path& path);
    void WriteRequestedScreenshot();
    // A --screenshot run steps like a headless one, so one command line always gives the same picture.
    bool fixedSteps() const { return options_.screenshot.has_value(); }

    platform::Window* window_;
    platform::Engine* engine_;
    Options options_;
    Draw draw_;
    FramePacer pacer_;
    int frames_ = 0;
    int screenshots_ = 0;
    std::vector<std::uint8_t> pixels_;  // read-back buffer, reused
};

}  // namespace app
