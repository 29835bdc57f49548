#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class Engine;

// The game's window with its GL context: portrait 540 x 1170 unless opened at another size, resizable
// and high-DPI aware. Sizes come in two kinds: the window size (what UI and input measure in, the
// Screen's size) and the drawable size (real pixels, for the viewport and read-back;
// larger on a high-DPI display).
//
// The mouse's left button arrives as finger 0, through the same path as a touch screen's fingers.
class Window {
public:
    struct Options {
        int width = 540;
        int height = 1170;
    };

    // The window with a current GL 3.3 core context (else GLES 3.0), or why none could be opened (no
    // display, no GL context).
    static std::variant<std::unique_ptr<Window>, std::string> Open(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands the window's pending events to the engine, to take effect at its next input stage, and
    // keeps the Screen's size equal to the window size. F11 toggles full screen.
    void PumpEvents(Engine& engine);
    // The window was closed (or the system asked the program to end).
    bool quitRequested() const { return quitRequested_; }
    // F12 was pressed since the last call.
    bool TakeScreenshotRequest();

    void DrawableSize(int& width, int& height) const;
    // The frame drawn so far (call before Swap), top row first, 4 bytes a pixel; `rgba` is reused.
    void ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;
    void Swap();

private:
    struct Native;
    explicit Window(std::unique_ptr<Native> native);

    std::unique_ptr<Native> native_;
    bool quitRequested_ = false;
    bool screenshotRequested_ = false;
};

}  // namespace platform
