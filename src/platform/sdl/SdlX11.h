#pragma once
// What the X server itself says of the game's window, where SDL's idea of it can be wrong:
// without a window manager nobody carries out a fullscreen request, and SDL takes it as done.
// Off X11 (Wayland, a dummy driver, a build without Xlib) nothing is known.

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "engine/render/RenderBackend.h"

namespace platform::x11 {

// The X window's id, as xdotool and xwininfo name it; 0 off X11.
uint64_t WindowId(SDL_Window* window);
// The window's size as the X server has it.
std::optional<engine::PixelSize> RealSize(SDL_Window* window);
// True only on X11 when no window manager has announced itself on the screen.
bool WithoutWindowManager(SDL_Window* window);

}  // namespace platform::x11
