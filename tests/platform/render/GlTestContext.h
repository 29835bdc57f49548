#pragma once

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace testing_gl {

// A hidden window with a current GL 3.3 core context (GLES 3.0 when that is refused) on SDL's
// offscreen driver: Mesa's llvmpipe through EGL, no X server needed. `error()` says why when none
// could be made; tests skip then.
class GlTestContext {
public:
    GlTestContext(int width, int height) : width_(width), height_(height) {
        // CTest runs everything with the dummy driver, which has no GL.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("SDL video did not start: ") + SDL_GetError();
            return;
        }
        videoStarted_ = true;
        if (!Open(SDL_GL_CONTEXT_PROFILE_CORE, 3, 3) && !Open(SDL_GL_CONTEXT_PROFILE_ES, 3, 0)) {
            error_ = std::string("no GL 3.3 core or GLES 3.0 context: ") + SDL_GetError();
        }
    }

    ~GlTestContext() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    struct Pixel {
        int r, g, b, a;
    };
    // Reads the whole back buffer; pixels are then looked up with At, origin at the bottom-left.
    void ReadBack() {
        pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    }
    // The pixel at (x, y) of the last ReadBack, clamped to the buffer.
    Pixel At(int x, int y) const {
        x = x < 0 ? 0 : (x >= width_ ? width_ - 1 : x);
        y = y < 0 ? 0 : (y >= height_ ? height_ - 1 : y);
        const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

private:
    bool Open(SDL_GLprofile profile, int major, int minor) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
        if (profile == SDL_GL_CONTEXT_PROFILE_CORE) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
        }
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow("gl test", 0, 0, width_, height_, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) return false;
        context_ = SDL_GL_CreateContext(window_);
        if (context_ && SDL_GL_MakeCurrent(window_, context_) == 0) return true;
        if (context_) SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }

    int width_;
    int height_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string error_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace testing_gl
