#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/window/Window.h"
#include "support/PinnedGlDriver.h"

namespace platform::test {

// The game's window on SDL's offscreen driver (GL on Mesa's software renderer through EGL, no X
// server), with the driver setting the tests were started with put back when it closes. window() is
// null when no GL window could be made; problem() then says why.
class OffscreenWindow {
public:
    OffscreenWindow() {
        if (const char* driver = std::getenv("SDL_VIDEODRIVER")) savedDriver_ = driver;
        PinGlDriver();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        auto opened = Window::Open({});
        if (const std::string* problem = std::get_if<std::string>(&opened)) {
            problem_ = *problem;
        } else {
            window_ = std::get<std::unique_ptr<Window>>(std::move(opened));
        }
    }
    ~OffscreenWindow() {
        window_.reset();
        if (savedDriver_) {
            setenv("SDL_VIDEODRIVER", savedDriver_->c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
    }
    OffscreenWindow(const OffscreenWindow&) = delete;
    OffscreenWindow& operator=(const OffscreenWindow&) = delete;

    Window* window() const { return window_.get(); }
    const std::string& problem() const { return problem_; }

private:
    std::optional<std::string> savedDriver_;
    std::unique_ptr<Window> window_;
    std::string problem_;
};

}  // namespace platform::test
