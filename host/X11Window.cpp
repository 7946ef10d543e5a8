#include "host/X11Window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace host {

namespace {

struct X11Window {
    ::Display* display = nullptr;
    ::Window window = 0;
};

bool x11Window(SDL_Window* window, X11Window& found)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    found.display = info.info.x11.display;
    found.window = info.info.x11.window;
    return found.display != nullptr;
}

// A window manager that has gone leaves its announcement naming a window that no longer exists; asking about that
// window raises an X error, which must not reach the default handler (it ends the program).
struct ErrorTrap {
    bool failed = false;
};
ErrorTrap errorTrap;

int trapError(::Display*, XErrorEvent*)
{
    errorTrap.failed = true;
    return 0;
}

// The window named by `of`'s _NET_SUPPORTING_WM_CHECK, or 0.
::Window supportingWindow(::Display* display, ::Window of, Atom check)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    ::Window named = 0;
    if (XGetWindowProperty(display, of, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        data && type == XA_WINDOW && format == 32 && count == 1)
        named = static_cast<::Window>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return named;
}

}  // namespace

bool x11WindowSize(SDL_Window* window, int& width, int& height)
{
    X11Window x11;
    if (!x11Window(window, x11))
        return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x11.display, x11.window, &attributes))
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool x11WithoutWindowManager(SDL_Window* window)
{
    X11Window x11;
    if (!x11Window(window, x11))
        return false;
    const Atom check = XInternAtom(x11.display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return true;  // no client ever named the atom, so no manager announced itself
    const ::Window announced = supportingWindow(x11.display, DefaultRootWindow(x11.display), check);
    if (announced == 0)
        return true;
    XSync(x11.display, False);
    errorTrap.failed = false;
    const XErrorHandler previous = XSetErrorHandler(trapError);
    const ::Window confirmed = supportingWindow(x11.display, announced, check);
    XSync(x11.display, False);
    XSetErrorHandler(previous);
    return errorTrap.failed || confirmed != announced;
}

}  // namespace host
