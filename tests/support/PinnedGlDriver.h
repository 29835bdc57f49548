#pragma once

#include <dlfcn.h>

namespace platform::test {

// SDL unloads the GL driver when its last window goes; Mesa's allocations, still held by the
// unloaded code, then read as leaks to the leak checker. Loading the driver's libraries once more,
// never to be unloaded, keeps them in the process for its whole life. Missing libraries are fine:
// the tests skip when no context can be made.
inline void PinGlDriver() {
    static const bool pinned = [] {
        for (const char* library : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                                    "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                    "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"}) {
            dlopen(library, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
        }
        return true;
    }();
    (void)pinned;
}

}  // namespace platform::test
