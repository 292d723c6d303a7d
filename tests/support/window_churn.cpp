// Keeps one unmapped window of its own on the display and replaces it every
// 2 ms, so that whatever walks the window tree there meets windows that
// vanish under it. Runs until killed or until the display goes away.

#include <X11/Xlib.h>

#include <cstdio>
#include <ctime>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_churn: cannot open the display\n");
        return 1;
    }
    const timespec pause{0, 2000000L};
    const Window root = DefaultRootWindow(display);
    Window old = None;
    for (;;) {
        const Window next = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
        if (old != None)
            XDestroyWindow(display, old);
        // Xlib's handler ends the process once the server has gone.
        XSync(display, False);
        old = next;
        nanosleep(&pause, nullptr);
    }
}
