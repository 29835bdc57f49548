#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace platform {

// One linked GL shader program. Sources are written without a #version line: the header for the
// context (desktop GL 3.3 core or GLES 3.00 with a precision line) is put in front, so every shader
// compiles on both. A compile or link failure throws std::runtime_error naming `name` and the GL log.
// Needs a current GL context for its whole life.
class GlProgram {
public:
    GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return program_; }
    void Use() const { glUseProgram(program_); }
    // -1 for a uniform the program does not have (or that the compiler removed).
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

    // "#version 330 core" or "#version 300 es" with default precisions, then a newline.
    static std::string Header();

private:
    GLuint program_ = 0;
};

}  // namespace platform
