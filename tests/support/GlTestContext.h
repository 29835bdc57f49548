#pragma once

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace testing_gl {

// A framebuffer of the given size to draw into and read back, on a GL 3.3 core context (GLES 3.0 when
// that is refused) of a hidden window on SDL's offscreen driver: Mesa's llvmpipe through EGL, no X
// server needed. `error()` says why when there is none; tests skip then.
//
// The window and its context are made once and kept for the whole process: closing them unloads the
// GL driver, whose own leftovers the leak checker then reports with no way to tell them apart.
class GlTestContext {
public:
    GlTestContext(int width, int height) : width_(width), height_(height) {
        const Shared& shared = Get();
        if (!shared.context) {
            error_ = shared.error;
            return;
        }
        SDL_GL_MakeCurrent(shared.window, shared.context);
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(2, renderbuffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers_[1]);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            error_ = "the " + std::to_string(width) + " x " + std::to_string(height) +
                     " framebuffer is incomplete";
            return;
        }
        ok_ = true;
    }

    ~GlTestContext() {
        if (!framebuffer_) return;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(2, renderbuffers_);
    }
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    struct Pixel {
        int r, g, b, a;
    };
    // Reads the whole framebuffer; pixels are then looked up with At, origin at the bottom-left.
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
    struct Shared {
        SDL_Window* window = nullptr;
        SDL_GLContext context = nullptr;
        std::string error;
    };

    static const Shared& Get() {
        // Never freed, on purpose (see above).
        static const Shared* shared = Open();
        return *shared;
    }

    static Shared* Open() {
        auto* shared = new Shared;
        // CTest runs everything with the dummy driver, which has no GL.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            shared->error = std::string("SDL video did not start: ") + SDL_GetError();
            return shared;
        }
        if (!TryProfile(*shared, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3) &&
            !TryProfile(*shared, SDL_GL_CONTEXT_PROFILE_ES, 3, 0)) {
            shared->error = std::string("no GL 3.3 core or GLES 3.0 context: ") + SDL_GetError();
        }
        return shared;
    }

    static bool TryProfile(Shared& shared, SDL_GLprofile profile, int major, int minor) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
        if (profile == SDL_GL_CONTEXT_PROFILE_CORE) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
        }
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        shared.window = SDL_CreateWindow("gl test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!shared.window) return false;
        shared.context = SDL_GL_CreateContext(shared.window);
        if (shared.context && SDL_GL_MakeCurrent(shared.window, shared.context) == 0) return true;
        if (shared.context) SDL_GL_DeleteContext(shared.context);
        shared.context = nullptr;
        SDL_DestroyWindow(shared.window);
        shared.window = nullptr;
        return false;
    }

    int width_;
    int height_;
    bool ok_ = false;
    GLuint framebuffer_ = 0;
    GLuint renderbuffers_[2] = {0, 0};
    std::string error_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace testing_gl
