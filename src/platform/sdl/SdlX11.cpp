/*
 * Asks Xlib about an SDL window through the display and window handles that SDL hands out. Each
 * query goes through Info first, and when that fails it gives its neutral answer: 0, no size, or
 * false. Builds without X11 support compile stubs with those same answers, so callers need no
 * conditionals.
 */
#include "platform/sdl/SdlX11.h"

#if defined(GRIDFIRE_X11)
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform::x11 {

#if defined(GRIDFIRE_X11) && defined(SDL_VIDEO_DRIVER_X11)

namespace {

bool Info(SDL_Window* window, SDL_SysWMinfo& info) {
    // SDL checks this version before it fills the struct, so it has to be set ahead of the call.
    SDL_VERSION(&info.version);
    return window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
           info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr;
}

}  // namespace

uint64_t WindowId(SDL_Window* window) {
    SDL_SysWMinfo info;
    return Info(window, info) ? static_cast<uint64_t>(info.info.x11.window) : 0;
}

std::optional<engine::PixelSize> RealSize(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!Info(window, info)) return std::nullopt;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0)
        return std::nullopt;
    return engine::PixelSize{attributes.width, attributes.height};
}

bool WithoutWindowManager(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!Info(window, info)) return false;
    Display* display = info.info.x11.display;
    // A window manager of today names its own window on the root (EWMH's check).
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &data);
    // A property that does not exist still returns Success, with type None and count 0, so the
    // status alone proves nothing.
    const bool announced = status == Success && type == XA_WINDOW && count == 1;
    // Xlib allocates the data, and the caller has to free it whatever the verdict.
    if (data != nullptr) XFree(data);
    return !announced;
}

#else

uint64_t WindowId(SDL_Window*) {
    return 0;
}

std::optional<engine::PixelSize> RealSize(SDL_Window*) {
    return std::nullopt;
}

bool WithoutWindowManager(SDL_Window*) {
    return false;
}

#endif

}  // namespace platform::x11
