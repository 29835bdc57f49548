#pragma once

namespace platform {

// The screen the game is shown on: its size in pixels, set by the window loop, and the edges a
// device keeps for itself. The camera's aspect, the canvas scale, the safe area and the touch layer's
// pixels all read it (Engine::screen()).
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    // How far in from each edge a notch, rounded corners or a home bar leave nothing to see or touch
    // (pixels; zero on a desktop window). The UI's SafeArea keeps what it holds inside.
    struct Insets {
        float left = 0.0f;
        float bottom = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
    };

    Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // The window's size in pixels. A size below one pixel (a minimised window) keeps the old size.
    void SetSize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    void SetSafeAreaInsets(const Insets& insets) { safeAreaInsets_ = insets; }
    const Insets& safeAreaInsets() const { return safeAreaInsets_; }

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    Insets safeAreaInsets_;
};

}  // namespace platform
