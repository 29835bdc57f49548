#pragma once

struct SDL_Window;

namespace platform {

// Whether a window manager will act on a full screen request for a window. SDL's full screen only
// asks the window manager: where none runs (a bare X server) the window keeps its size while SDL
// reports the screen's, so the game would draw a screen-sized frame into the small window.
class WindowManagerProbe {
public:
    // On X11: an EWMH window manager announces itself on the root window. Other video drivers
    // always take the request.
    static bool TakesFullScreen(SDL_Window* window);
};

}  // namespace platform
