// The X11 part, kept apart: Xlib's macros (None, Bool, Status...) clash with Qt's names.
#include "platform/os/osservices_x11.h"

#include <X11/Xlib.h>

namespace Os {
namespace detail {

bool x11DefaultScreenSize(int& width, int& height)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const int screen = DefaultScreen(display);
    width = DisplayWidth(display, screen);
    height = DisplayHeight(display, screen);
    XCloseDisplay(display);
    return width > 0 && height > 0;
}

} // namespace detail
} // namespace Os
