/*
 * Gives tests a real GL context to draw with and a way to read the pixels back, without a display.
 * The constructor brings up SDL video, then a window and context through Open, then the
 * framebuffer; a failure on the way is left in `error` instead of being thrown. After ok(), a
 * caller clears, draws and calls Read. The destructor undoes the steps that succeeded, in reverse.
 */
#pragma once

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/PinnedGlDriver.h"

namespace platform {

// A hidden window's GL context (3.3 core, else GLES 3.0) on SDL's offscreen driver, which renders on
// Mesa's llvmpipe through EGL with no display, and an RGBA8 + depth framebuffer bound for drawing and
// reading. `error` says why when there is no context; check ok() and skip.
class UiGlContext {
public:
    UiGlContext(int width, int height) : width_(width), height_(height) {
        platform::test::PinGlDriver();
        // SDL reads this variable when video starts, so it must be set before SDL_InitSubSystem;
        // the 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL video on the offscreen driver: ") + SDL_GetError();
            return;
        }
        videoUp_ = true;
        // The ES context is tried only if the core one fails, and a success clears the error the
        // first attempt left.
        if (!Open(SDL_GL_CONTEXT_PROFILE_CORE, 3, 3) && !Open(SDL_GL_CONTEXT_PROFILE_ES, 3, 0)) return;
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glGenRenderbuffers(2, renderbuffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers_[1]);
        // The context exists in this case, but ok() still turns false, and the destructor still
        // frees everything.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            error = "incomplete framebuffer";
    }

    ~UiGlContext() {
        // GL objects are deleted while their context still exists, and the context goes before its
        // window. After an early return these handles are null and are skipped.
        if (context_) {
            glDeleteFramebuffers(1, &framebuffer_);
            glDeleteRenderbuffers(2, renderbuffers_);
            SDL_GL_DeleteContext(context_);
        }
        if (window_) SDL_DestroyWindow(window_);
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The handles are freed in the destructor, so a copy would free them twice.
    UiGlContext(const UiGlContext&) = delete;
    UiGlContext& operator=(const UiGlContext&) = delete;

    bool ok() const { return error.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }

    void Clear(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // 1 is the far end of the depth range, so whatever is drawn next passes a usual less-than
        // depth test.
        ClearDepth(1.0f);
    }

    // GLES has only the float form.
    static void ClearDepth(float depth) {
        epoxy_is_desktop_gl() ? glClearDepth(depth) : glClearDepthf(depth);
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    // Four bytes in the order glReadPixels writes GL_RGBA, so Read can fill a vector of these
    // directly.
    struct Pixel {
        std::uint8_t r, g, b, a;
        friend bool operator==(const Pixel&, const Pixel&) = default;
    };
    // Row 0 is the bottom row.
    std::vector<Pixel> Read() const {
        std::vector<Pixel> pixels(static_cast<std::size_t>(width_ * height_));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    std::string error;

private:
    bool Open(SDL_GLprofile profile, int major, int minor) {
        // Drops what an earlier attempt set, such as the forward-compatible flag, which the ES
        // attempt does not ask for.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
        if (profile == SDL_GL_CONTEXT_PROFILE_CORE)
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
        // SDL applies the attributes when a window is created, so a second attempt needs a new
        // window.
        if (window_) SDL_DestroyWindow(window_);
        window_ = SDL_CreateWindow("ui test", 0, 0, width_, height_, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_ && SDL_GL_MakeCurrent(window_, context_) == 0) {
            error.clear();
            return true;
        }
        // The message is built before the context is deleted, as further SDL calls may replace
        // what SDL_GetError returns.
        error = std::string("no GL ") + std::to_string(major) + "." + std::to_string(minor) +
                " context on the offscreen driver: " + SDL_GetError();
        if (context_) SDL_GL_DeleteContext(context_);
        // Null tells the destructor that there are no GL objects to free. The window stays for the
        // next attempt or the destructor to destroy.
        context_ = nullptr;
        return false;
    }

    int width_;
    int height_;
    // True once SDL video has started, so that the destructor quits only what this object started.
    bool videoUp_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLuint framebuffer_ = 0;
    // The colour buffer comes first, then depth.
    GLuint renderbuffers_[2] = {};
};

}  // namespace platform
