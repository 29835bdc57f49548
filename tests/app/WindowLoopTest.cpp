/*
 * Runs the window loop against a real engine and an offscreen window, and checks how a run ends,
 * how many frames it counts and which files it leaves. A fixture gives each test its own window,
 * engine and scratch directory. Tests put the engine's clock or the SDL event queue in the wanted
 * state first, then build a loop and run it. Results are read from the returned end value, the
 * frame count, the engine's clock and the directory.
 */
#include "app/WindowLoop.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "support/OffscreenWindow.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/engine/Engine.h"
#include "platform/time/DeviceClock.h"
#include "platform/window/Window.h"
#include "support/FileSizeLimit.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The loop in a window on the offscreen driver. Every run here ends within its first frame, before
// the loop would sleep.
class WindowLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        offscreen_.emplace();
        window_ = offscreen_->window();
        if (!window_) GTEST_SKIP() << "no GL window on the offscreen driver: " << offscreen_->problem();
        // The process id keeps test processes running at the same time out of each other's
        // directory. Tests within one process share the path, so each must leave it removed.
        dir_ = fs::temp_directory_path() / ("hoops-loop-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        offscreen_.reset();
        // TearDown also runs after a skip in SetUp, when no directory was named yet and the path
        // is still empty.
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    // The event waits in SDL's queue until the loop pumps it, so a key can be pushed before the
    // loop exists.
    static void PushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.key.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    std::optional<platform::test::OffscreenWindow> offscreen_;
    // Borrowed from offscreen_, so it must not be used once that is reset.
    platform::Window* window_ = nullptr;
    platform::Engine engine_;
    fs::path dir_;
};

TEST_F(WindowLoopTest, WritesTheScreenshotFrameOnceItsGameTimeHasComeAndEnds) {
    engine_.Frame(0.1);
    engine_.Frame(0.1);  // game time 0.1 s at the start of the next frame
    WindowLoop loop(*window_, engine_,
                    {.dataDirectory = dir_, .screenshot = dir_ / "shot.png", .screenshotAt = 0.15});
    int drawnWidth = 0;
    loop.SetDraw([&](platform::Engine& engine, int width, int) {
        EXPECT_EQ(&engine, &engine_);
        drawnWidth = width;
    });
    EXPECT_EQ(loop.Run(), WindowLoop::End::ScreenshotWritten);
    EXPECT_EQ(loop.frames(), 1);
    int width = 0;
    int height = 0;
    window_->DrawableSize(width, height);
    EXPECT_EQ(drawnWidth, width) << "drawn at the drawable size";
    ASSERT_TRUE(fs::exists(dir_ / "shot.png"));
    EXPECT_GT(fs::file_size(dir_ / "shot.png"), 0u);
}

TEST_F(WindowLoopTest, AScreenshotRunStepsTheGameInFixedFramesWithoutWaiting) {
    WindowLoop loop(*window_, engine_,
                    {.dataDirectory = dir_, .screenshot = dir_ / "shot.png", .screenshotAt = 0.5});
    std::vector<float> steps;
    loop.SetDraw(
        [&](platform::Engine& engine, int, int) { steps.push_back(engine.time().unscaledDeltaTime); });
    EXPECT_EQ(loop.Run(), WindowLoop::End::ScreenshotWritten);
    // Half a second at 60 frames a second is 30 frames; one either way allows for rounding at the
    // boundary.
    EXPECT_NEAR(loop.frames(), 30, 1);
    for (const float step : steps) EXPECT_FLOAT_EQ(step, 1.0f / 60.0f);
    // The date the game reads moves with the frames too, from the same start as a headless run.
    ASSERT_TRUE(engine_.clock().IsDriven());
    // After 30 frames this reads 0.5 s; a clock following real time would be far from the fixed
    // epoch.
    const std::chrono::duration<double> read = engine_.clock().Now() - platform::DeviceClock::kFixedStepEpoch;
    EXPECT_NEAR(read.count(), loop.frames() / 60.0, 1e-6);
}

// A platform that calls the game once a frame drives the loop by Frame and ends where Run would.
TEST_F(WindowLoopTest, DrivenFrameByFrameTheRunEndsAtTheSameFrame) {
    WindowLoop loop(*window_, engine_,
                    {.dataDirectory = dir_, .screenshot = dir_ / "shot.png", .screenshotAt = 0.5});
    int calls = 0;
    std::optional<WindowLoop::End> end;
    // The cap turns a loop that never ends into a failed check on the empty end value instead of a
    // hang.
    while (!end && calls < 100) {
        end = loop.Frame();
        ++calls;
    }
    EXPECT_EQ(end, WindowLoop::End::ScreenshotWritten);
    EXPECT_EQ(loop.frames(), calls);
    EXPECT_NEAR(calls, 30, 1);
    EXPECT_TRUE(fs::exists(dir_ / "shot.png"));
}

TEST_F(WindowLoopTest, ScreenshotThatCannotBeWrittenFailsTheRun) {
    engine_.Frame(0.1);
    // The directory "missing" is never created, so the file has nowhere to go.
    WindowLoop loop(
        *window_, engine_,
        {.dataDirectory = dir_, .screenshot = dir_ / "missing" / "shot.png", .screenshotAt = 0.01});
    EXPECT_THROW(loop.Run(), std::runtime_error);
}

// On a full disk the picture that was there stays as it was, and the run fails naming the file.
TEST_F(WindowLoopTest, AScreenshotTheDiskRefusesKeepsTheOldFileAndFailsTheRun) {
    std::ofstream(dir_ / "shot.png") << "an earlier picture";
    engine_.Frame(0.1);
    WindowLoop loop(*window_, engine_,
                    {.dataDirectory = dir_, .screenshot = dir_ / "shot.png", .screenshotAt = 0.01});
    try {
        // Declared inside the try block, so it is destroyed during unwinding, before the handler
        // runs.
        const platform::FileSizeLimit full(100);
        loop.Run();
        ADD_FAILURE() << "written";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(
            std::string(e.what()).find((dir_ / "shot.png").string() + ": the PNG file could not be written"),
            std::string::npos)
            << e.what();
    }
    EXPECT_EQ(fs::file_size(dir_ / "shot.png"), std::string("an earlier picture").size());
    // One entry means the failed write left no partial or temporary file beside the old picture.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(WindowLoopTest, F12NumbersScreenshotsPastTheOnesThere) {
    std::ofstream(dir_ / "screenshot-1.png") << "an earlier one";
    // Number 1 is taken, so this key press must yield number 2 and leave the existing file's size
    // unchanged.
    PushKey(SDLK_F12);
    WindowLoop loop(*window_, engine_, {.dataDirectory = dir_});
    EXPECT_EQ(loop.Run([] { return true; }), WindowLoop::End::Done);
    EXPECT_TRUE(fs::exists(dir_ / "screenshot-2.png"));
    EXPECT_EQ(fs::file_size(dir_ / "screenshot-1.png"), std::string("an earlier one").size());
}

TEST_F(WindowLoopTest, ClosingTheWindowEndsTheRunBeforeAnotherFrame) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    // With neither a screenshot nor a callback to end the run, the queued quit event is what stops
    // it, and the count stays at 0.
    WindowLoop loop(*window_, engine_, {.dataDirectory = dir_});
    EXPECT_EQ(loop.Run(), WindowLoop::End::Closed);
    EXPECT_EQ(loop.frames(), 0);
}

}  // namespace
}  // namespace app
