#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/WindowLoop.h"
#include "platform/engine/Engine.h"
#include "platform/screen/Screen.h"
#include "platform/window/Window.h"
#include "support/EnvironmentScope.h"
#include "support/PinnedGlDriver.h"
#include "support/XvfbServer.h"

// Last: Xlib's macros (None, True, Success) would clash with names above.
#include <epoxy/glx.h>

namespace app {
namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1400;

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

void PrintTo(const Size& size, std::ostream* os) {
    *os << size.width << " x " << size.height;
}

// The game's window on a private X server with no window manager, as on a bare kiosk or a CI box.
class WindowFullScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        xvfb_.emplace(kScreenWidth, kScreenHeight);
        if (xvfb_->display().empty()) GTEST_SKIP() << "no X server: " << xvfb_->problem();
        Set("DISPLAY", xvfb_->display());
        Set("SDL_VIDEODRIVER", "x11");
        platform::test::PinGlDriver();
        auto opened = platform::Window::Open({540, 1170});
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<platform::Window>>(opened))
            << std::get<std::string>(opened);
        window_ = std::get<std::unique_ptr<platform::Window>>(std::move(opened));
        // In one process with the offscreen tests SDL keeps the driver it started with.
        if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) GTEST_SKIP() << "SDL is not on X11 here";
        Settle();
    }
    void TearDown() override {
        window_.reset();
        xvfb_.reset();
        env_.Restore();
    }
    void Set(const std::string& name, const std::string& value) { env_.Set(name, value); }

    // What GL really draws into: the X drawable of the current context.
    static Size RealDrawable() {
        unsigned int width = 0;
        unsigned int height = 0;
        glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_WIDTH, &width);
        glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_HEIGHT, &height);
        return {static_cast<int>(width), static_cast<int>(height)};
    }
    // Lets the X server carry out what the window asked and hands its answers to the window; no
    // waiting on a clock, only round trips.
    void Settle() {
        for (int i = 0; i < 5; ++i) {
            XSync(glXGetCurrentDisplay(), False);
            window_->PumpEvents(engine_);
        }
    }
    void PressF11() {
        SDL_Event event{};
        event.key.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = SDLK_F11;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        window_->PumpEvents(engine_);
        Settle();
    }
    // The size one frame of the game's loop draws at.
    Size DrawnFrame() {
        WindowLoop loop(*window_, engine_, {.dataDirectory = {}});
        Size drawn;
        loop.SetDraw([&](platform::Engine&, int width, int height) { drawn = {width, height}; });
        loop.Run([] { return true; });
        return drawn;
    }
    Size TouchScreen() { return {engine_.screen().width(), engine_.screen().height()}; }

    std::optional<platform::test::XvfbServer> xvfb_;
    support::EnvironmentScope env_;
    std::unique_ptr<platform::Window> window_;
    platform::Engine engine_;
};

// F11 covers the screen, a second F11 gives the window back its size, and in every state the frame
// is drawn at the size of the real drawable, with the screen the game lays out and reads touches in
// the same size.
TEST_F(WindowFullScreenTest, F11CoversTheScreenAndBackAndEveryFrameDrawsAtTheRealDrawable) {
    const Size windowed{540, 1170};
    ASSERT_EQ(RealDrawable(), windowed);
    EXPECT_EQ(DrawnFrame(), windowed);

    PressF11();
    EXPECT_EQ(RealDrawable(), (Size{kScreenWidth, kScreenHeight})) << "the window covers the screen";
    EXPECT_EQ(DrawnFrame(), RealDrawable());
    EXPECT_EQ(TouchScreen(), RealDrawable());

    PressF11();
    EXPECT_EQ(RealDrawable(), windowed) << "the second F11 gives the window its size back";
    EXPECT_EQ(DrawnFrame(), windowed);
    EXPECT_EQ(TouchScreen(), windowed);

    PressF11();
    EXPECT_EQ(DrawnFrame(), RealDrawable());
    EXPECT_EQ(RealDrawable(), (Size{kScreenWidth, kScreenHeight})) << "and again";
}

}  // namespace
}  // namespace app
