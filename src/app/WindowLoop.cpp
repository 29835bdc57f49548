/*
 * Runs the program frame by frame: events in, one engine step, the drawing, any screenshots, then
 * the swap that shows the picture. Run repeats Frame until it returns a reason to end. Frames last
 * either the real time the pacer measures or, with fixed steps, always the same time, with no
 * sleep between them.
 */
#include "app/WindowLoop.h"

#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/routines/RoutineFailure.h"
#include "platform/time/DeviceClock.h"
#include "platform/window/PngWriter.h"
#include "platform/window/Window.h"

namespace app {

namespace {
constexpr double kFixedFrameSeconds = 1.0 / WindowLoop::kFramesPerSecond;
}  // namespace

WindowLoop::WindowLoop(platform::Window& window, platform::Engine& engine, Options options)
    : window_(&window),
      engine_(&engine),
      options_(std::move(options)),
      pacer_(kFramesPerSecond, FramePacer::Clock::now()) {
    // The epoch is the same in each screenshot run, and Frame moves the clock on from it by one
    // fixed step per frame.
    if (options_.screenshot) engine_->clock().Drive(platform::DeviceClock::kFixedStepEpoch);
}

WindowLoop::End WindowLoop::Run(const std::function<bool()>& done) {
    // Pacing counts from here, so time spent between construction and this call does not go into
    // the first frame.
    pacer_ = FramePacer(kFramesPerSecond, FramePacer::Clock::now());
    while (true) {
        if (const std::optional<End> end = Frame(done)) return *end;
        if (!fixedSteps()) std::this_thread::sleep_until(pacer_.deadline());
    }
}

std::optional<WindowLoop::End> WindowLoop::Frame(const std::function<bool()>& done) {
    using Clock = FramePacer::Clock;
    window_->PumpEvents(*engine_);
    if (window_->quitRequested()) return End::Closed;
    const double realSeconds = pacer_.BeginFrame(Clock::now());
    try {
        engine_->Frame(fixedSteps() ? kFixedFrameSeconds : realSeconds);
    } catch (const platform::RoutineFailure& e) {
        // Frame throws only once the frame is complete: the game plays on without that routine.
        platform::Log::Error(fmt::format("a routine failed in frame {}: {}", frames_, e.what()));
    }
    if (fixedSteps()) engine_->clock().Advance(kFixedFrameSeconds);
    ++frames_;
    // Asked after the engine's step but acted on only after the swap, so the last frame is still
    // shown. An empty `done` never ends the loop.
    const bool over = done && done();

    int width = 0;
    int height = 0;
    window_->DrawableSize(width, height);
    if (draw_) draw_(*engine_, width, height);
    // Pixels are read before the swap, since the back buffer's content is undefined after it.
    const bool finalShot = options_.screenshot && engine_->time().time >= options_.screenshotAt;
    if (finalShot) {
        WriteFrame(*options_.screenshot);
        platform::Log::Info(fmt::format("screenshot: {}", options_.screenshot->string()));
    }
    if (window_->TakeScreenshotRequest()) WriteRequestedScreenshot();
    window_->Swap();
    if (frames_ == 1) {
        const std::chrono::duration<double> shown = Clock::now() - options_.programStart;
        platform::Log::Info(fmt::format("window: first frame shown {:.3f} s after start", shown.count()));
    }
    if (finalShot) return End::ScreenshotWritten;
    if (over) return End::Done;
    return std::nullopt;
}

void WindowLoop::WriteFrame(const std::filesystem::path& path) {
    int width = 0;
    int height = 0;
    window_->ReadPixels(pixels_, width, height);
    platform::PngWriter::Write(path, pixels_, width, height);
}

void WindowLoop::WriteRequestedScreenshot() {
    // Numbered on from the screenshots already there, so none is overwritten.
    std::filesystem::path path;
    std::error_code error;
    // With 1 and 2 on disk and a count of 0, this stops at 3. If the check itself fails, `exists`
    // gives false instead of throwing, and that path is tried.
    do {
        path = options_.dataDirectory / fmt::format("screenshot-{}.png", ++screenshots_);
    } while (std::filesystem::exists(path, error));
    try {
        WriteFrame(path);
        platform::Log::Info(fmt::format("screenshot: {}", path.string()));
    } catch (const std::runtime_error& e) {
        platform::Log::Error(fmt::format("screenshot failed: {}", e.what()));
    }
}

}  // namespace app
