// Two helpers for the end-to-end scripts on their X server:
//   xwindows churn           keeps one unmapped window of its own there and
//                            replaces it every 2 ms, until killed or until the
//                            display goes away;
//   xwindows find PID TITLE  ends with 0 when a viewable window titled TITLE
//                            of the process PID is there, 1 when none is.
// A window that goes away while find walks the tree is one that is not there.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

[[noreturn]] void churn(Display* display)
{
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

// A request on a window that has gone fails with BadWindow, and the call
// that made it reports nothing found; any other failure is a fault here.
int takeGoneWindows(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow)
        return 0;
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "xwindows: X error: %s (request %d)\n", text, error->request_code);
    std::exit(2);
}

bool hasPid(Display* display, Window window, unsigned long pid)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, "_NET_WM_PID", False);
    const bool read = XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                                         &after, &data) == Success;
    // Xlib hands 32-bit items over as longs.
    const bool same = read && type == XA_CARDINAL && format == 32 && count == 1 &&
                      *reinterpret_cast<unsigned long*>(data) == pid;
    if (data != nullptr)
        XFree(data);
    return same;
}

bool matches(Display* display, Window window, unsigned long pid, const char* title)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable)
        return false;
    char* name = nullptr;
    const bool titled = XFetchName(display, window, &name) != 0 && std::strcmp(name, title) == 0;
    if (name != nullptr)
        XFree(name);
    return titled && hasPid(display, window, pid);
}

bool findBelow(Display* display, Window parent, unsigned long pid, const char* title)
{
    Window root = None;
    Window grandparent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root, &grandparent, &children, &count) == 0)
        return false;
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i)
        found = matches(display, children[i], pid, title) || findBelow(display, children[i], pid, title);
    if (children != nullptr)
        XFree(children);
    return found;
}

int usage()
{
    std::fprintf(stderr, "usage: xwindows churn | xwindows find PID TITLE\n");
    return 2;
}

}

int main(int argc, char** argv)
{
    const bool churning = argc == 2 && std::strcmp(argv[1], "churn") == 0;
    const bool finding = argc == 4 && std::strcmp(argv[1], "find") == 0;
    if (!churning && !finding)
        return usage();
    char* end = nullptr;
    const unsigned long pid = finding ? std::strtoul(argv[2], &end, 10) : 0;
    if (finding && (end == argv[2] || *end != '\0'))
        return usage();

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xwindows: cannot open the display\n");
        return 2;
    }
    if (churning)
        churn(display);
    XSetErrorHandler(takeGoneWindows);
    const bool found = findBelow(display, DefaultRootWindow(display), pid, argv[3]);
    XCloseDisplay(display);
    return found ? 0 : 1;
}
