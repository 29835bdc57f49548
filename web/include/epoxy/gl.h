#pragma once

// The browser build's stand-in for epoxy: WebGL 2 is OpenGL ES 3.0, declared by emscripten's headers.
#include <GLES3/gl3.h>

// The context is never desktop GL in the browser.
inline bool epoxy_is_desktop_gl() {
    return false;
}
