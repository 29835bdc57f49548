/*
 * Builds a linked GL program from two source strings. Each stage gets the context's header in
 * front and is compiled by itself, then both are attached and linked. A failure at either step
 * deletes the GL objects made so far and throws with the driver's log.
 */
#include "platform/gl/backend_gl_GlProgram.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

namespace platform {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // A length of 0, meaning no log, still gets one zeroed char, so the string built below is
    // terminated and empty.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

GLuint Compile(std::string_view name, GLenum kind, std::string_view source) {
    const std::string text = GlProgram::Header() + std::string(source);
    const GLuint shader = glCreateShader(kind);
    const char* pointer = text.c_str();
    // With no length array GL reads up to the terminating zero, which c_str() supplies and a
    // string_view need not have.
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // Copied out first, since the log goes with the shader.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error(fmt::format("the {} shader of \"{}\" does not compile: {}",
                                             kind == GL_VERTEX_SHADER ? "vertex" : "fragment", name, log));
    }
    return shader;
}

}  // namespace

std::string GlProgram::Header() {
    return epoxy_is_desktop_gl() ? "#version 330 core\n"
                                 : "#version 300 es\nprecision highp float;\nprecision mediump int;\n";
}

GlProgram::GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    // The destructor does not run when a constructor throws, so the vertex shader has to be
    // released here.
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // While attached, the shaders are only flagged for deletion; GL frees them once the program
    // goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = InfoLog(program_, true);
        glDeleteProgram(program_);
        throw std::runtime_error(fmt::format("the shader program \"{}\" does not link: {}", name, log));
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(program_);
}

}  // namespace platform
