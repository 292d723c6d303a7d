/*
 * Warps the X pointer to the screen's bottom-right pixel through a connection of its own, and does
 * nothing when no display opens.
 */
#include "tests/app/support.h"

#include <X11/Xlib.h>

namespace testing_sdl {

void parkPointer()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    const int screen = DefaultScreen(display);
    XWarpPointer(display, None, RootWindow(display, screen), 0, 0, 0, 0, DisplayWidth(display, screen) - 1,
                 DisplayHeight(display, screen) - 1);
    // XSync flushes the warp before the connection closes.
    XSync(display, False);
    XCloseDisplay(display);
}

}
