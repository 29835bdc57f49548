/*
 * Looks on the X11 root window for the property by which a window manager makes itself known.
 */
#include "platform/window/backend_x11_WindowManagerProbe.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#if defined(HOOPS_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform {

bool WindowManagerProbe::TakesFullScreen(SDL_Window* window) {
#if defined(HOOPS_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL fills the struct only for a caller that states its version first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // True asks only for an existing atom: if nobody on this server has ever named it, no window
    // manager can have announced itself.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool announced = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                              XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                           type == XA_WINDOW && count == 1;
    // Xlib allocates the value even where its type or count fails the test, so it is freed either
    // way.
    if (data) XFree(data);
    return announced;
#else
    (void)window;
    return true;
#endif
}

}  // namespace platform
