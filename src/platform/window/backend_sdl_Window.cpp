/*
 * Opens an SDL window with a GL context and carries what happens to it into the engine. Open
 * starts SDL's video, tries one kind of context after the other and hands the resulting Native to
 * the Window, which owns it until the end. PumpEvents then turns SDL events into queued touches
 * and keys, screen sizes and two flags that the caller polls. A finished frame is read back from
 * the back buffer, so ReadPixels has to come before Swap.
 */
#include "platform/window/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/input/Key.h"
#include "platform/input/Keyboard.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/screen/Screen.h"
#include "platform/window/backend_x11_WindowManagerProbe.h"

namespace platform {

// Owns the SDL window, its context and one reference on SDL's video subsystem. It is made only
// after SDL_InitSubSystem has succeeded, so the destructor's SDL_QuitSubSystem always has its
// partner. Both pointers may still be null when it goes, as after a failed Open.
struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Set while the window covers its display by itself, for want of a window manager: where it was.
    std::optional<SDL_Rect> coveringFrom;

    // Full screen through the window manager; without one the window is moved and sized over its
    // display, and put back by the next toggle. Either way SDL's sizes stay the window's real ones.
    void ToggleFullScreen() {
        // This has to be asked first: a window covering its display does not carry SDL's full
        // screen flag, so the code below would take it for a normal one and save the covering rect
        // as the place to return to.
        if (coveringFrom) {
            SDL_SetWindowSize(window, coveringFrom->w, coveringFrom->h);
            SDL_SetWindowPosition(window, coveringFrom->x, coveringFrom->y);
            coveringFrom.reset();
            return;
        }
        const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Leaving full screen goes through SDL without asking the probe; only entering depends on
        // a window manager.
        if (full || WindowManagerProbe::TakesFullScreen(window)) {
            if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
                Log::Warning(fmt::format("window: full screen toggle failed: {}", SDL_GetError()));
            }
            return;
        }
        SDL_Rect screen;
        // On failure coveringFrom stays empty, so the window is still in its normal state and the
        // next F11 tries again.
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen) != 0) {
            Log::Warning(fmt::format("window: no display bounds for full screen: {}", SDL_GetError()));
            return;
        }
        // The place and size are read before the window moves, as they are what the next toggle
        // restores. A 540 x 1170 window at 100, 50 comes back to just that.
        SDL_Rect from;
        SDL_GetWindowPosition(window, &from.x, &from.y);
        SDL_GetWindowSize(window, &from.w, &from.h);
        coveringFrom = from;
        SDL_SetWindowPosition(window, screen.x, screen.y);
        SDL_SetWindowSize(window, screen.w, screen.h);
    }

    ~Native() {
        // The context goes before the window it was made for, and the video subsystem last, since
        // both need it.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

// One set of context attributes to ask SDL for; `name` is used in the log and in Open's failure
// text.
struct ContextKind {
    int profile;
    int major;
    int minor;
    int flags;
    const char* name;
};

constexpr ContextKind kDesktop{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG,
                               "GL 3.3 core"};
constexpr ContextKind kEmbedded{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, 0, "GLES 3.0"};

// Has to run before SDL_CreateWindow, because SDL chooses the window's pixel format from these
// attributes. The reset drops whatever the attempt before had set.
void RequestContext(const ContextKind& kind) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, kind.flags);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// Letters and digits are mapped by their distance from the first one, so Key must list A to Z and
// Digit0 to Digit9 without gaps and in order: SDLK_c gives Key::A + 2. Keys outside the mapping
// give nullopt, and the caller drops them.
std::optional<Key> KeyFromKeycode(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    }
    if (code == SDLK_ESCAPE) return Key::Escape;
    if (code == SDLK_SPACE) return Key::Space;
    return std::nullopt;
}

// The touch layer's ids are ints; a touch screen's finger ids are small, the mouse's is 0.
int FingerId(const SDL_TouchFingerEvent& finger) {
    // SDL's ids have 64 bits. The mask keeps the low 31, so the result fits an int and is never
    // negative: 3 stays 3, and 0x80000005 becomes 5.
    return static_cast<int>(finger.fingerId & 0x7fffffff);
}

}  // namespace

std::variant<std::unique_ptr<Window>, std::string> Window::Open(const Options& options) {
    // The left mouse button becomes finger 0 and touches stay touches: one path for both.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fmt::format("no display: {}", SDL_GetError());
    }
    // From here on each return cleans up through Native's destructor.
    auto native = std::make_unique<Native>();
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    std::string failures;
    // Desktop GL is tried first, GLES only if that gives no context. Each try makes its own
    // window, since the window's format depends on the attributes requested for it.
    for (const ContextKind* kind : {&kDesktop, &kEmbedded}) {
        RequestContext(*kind);
        native->window = SDL_CreateWindow("Hoops", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
        if (native->window) native->context = SDL_GL_CreateContext(native->window);
        if (native->context) {
            // glGetString needs a current context, which SDL_GL_CreateContext has just made
            // current.
            Log::Info(fmt::format("window: {} on {}", kind->name,
                                  reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
            break;
        }
        // A driver without GL says so once, not once per kind of context.
        const std::string error = SDL_GetError();
        // The error text was taken before SDL_DestroyWindow, which may set another one. Two
        // different errors read "GL 3.3 core: a; GLES 3.0: b"; the same one twice leaves only the
        // first entry.
        if (failures.find(error) == std::string::npos) {
            failures += fmt::format("{}{}: {}", failures.empty() ? "" : "; ", kind->name, error);
        }
        if (native->window) SDL_DestroyWindow(native->window);
        // Cleared so that Native's destructor does not destroy the same window again when no later
        // attempt replaces it.
        native->window = nullptr;
    }
    if (!native->context) return fmt::format("no GL context ({})", failures);
    // The loop paces itself; waiting for the display as well could halve the frame rate.
    SDL_GL_SetSwapInterval(0);
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<Window>(new Window(std::move(native)));
}

Window::Window(std::unique_ptr<Native> native) : native_(std::move(native)) {}

// Defined here, where Native is a complete type, as the unique_ptr needs that to delete it.
Window::~Window() = default;

void Window::PumpEvents(Engine& engine) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(native_->window, &width, &height);
    Screen& screen = engine.screen();
    // Set on each call, so the Screen has its size from the first one on, before any resize event
    // has come.
    screen.SetSize(width, height);
    TouchInput& touch = engine.touch();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                quitRequested_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) quitRequested_ = true;
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // For this event data1 and data2 are the new width and height in window units,
                    // not drawable pixels.
                    screen.SetSize(event.window.data1, event.window.data2);
                }
                break;
            case SDL_FINGERDOWN:
                // SDL gives a finger's place as fractions of the window, from 0 to 1 with y
                // downwards, and they are queued as they are: x = 0.5 is the middle at any width.
                touch.QueueDown(FingerId(event.tfinger), {event.tfinger.x, event.tfinger.y});
                break;
            case SDL_FINGERMOTION:
                touch.QueueMove(FingerId(event.tfinger), {event.tfinger.x, event.tfinger.y});
                break;
            case SDL_FINGERUP:
                touch.QueueUp(FingerId(event.tfinger), {event.tfinger.x, event.tfinger.y});
                break;
            case SDL_KEYDOWN:
                // A held key sends repeated downs. Without this check F11 would flip full screen
                // back and forth, and a key would be queued as pressed again and again.
                if (event.key.repeat) break;
                if (event.key.keysym.sym == SDLK_F11) {
                    native_->ToggleFullScreen();
                } else if (event.key.keysym.sym == SDLK_F12) {
                    screenshotRequested_ = true;
                } else if (const std::optional<Key> key = KeyFromKeycode(event.key.keysym.sym)) {
                    engine.keyboard().QueueKeyDown(*key);
                }
                break;
            case SDL_KEYUP:
                // F11 and F12 have no Key, so their release ends here without reaching the
                // keyboard.
                if (const std::optional<Key> key = KeyFromKeycode(event.key.keysym.sym)) {
                    engine.keyboard().QueueKeyUp(*key);
                }
                break;
            default:
                break;
        }
    }
}

bool Window::TakeScreenshotRequest() {
    // Reading clears the flag, so several presses between two calls make one screenshot.
    return std::exchange(screenshotRequested_, false);
}

void Window::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(native_->window, &width, &height);
}

void Window::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    DrawableSize(width, height);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.resize(row * static_cast<std::size_t>(height));
    // Rows are packed without padding, as the size of `rgba` assumes, whatever alignment was set
    // before.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's first row is the bottom one.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        // Rows are swapped in pairs from the outside in, without a second buffer. With height 3,
        // rows 0 and 2 change places and row 1 stays; heights 0 and 1 swap nothing.
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(top * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    }
}

void Window::Swap() {
    SDL_GL_SwapWindow(native_->window);
}

}  // namespace platform
