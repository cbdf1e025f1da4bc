#pragma once
// The game's window: resizable, portrait (540 x 960 points unless the settings say otherwise,
// shrunk to fit a small screen), HiDPI-aware, with its SDL renderer (vertical sync off: the
// frame clock paces the game; SDL's software renderer where the GPU driver rasterises on the
// CPU). F11 switches to fullscreen and back, by hand where no window manager would; the game
// draws for the size the window really has, whatever a window manager made of the request.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/render/RenderBackend.h"
#include "platform/sdl/SdlLibraries.h"

namespace engine {
class Config;
}

namespace platform {

class SdlWindow {
public:
    static constexpr const char* kTitle = "Gridfire";

    // Null with `error` set when there is no display or no renderer.
    static std::unique_ptr<SdlWindow> Open(const engine::Config& settings, std::string& error);
    static std::unique_ptr<SdlWindow> Open(engine::PixelSize points, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }

    // Real pixels to draw into (more than the window's points on a HiDPI screen).
    engine::PixelSize DrawableSize() const;
    engine::PixelSize WindowSize() const;
    // A pointer position in window points as drawable pixels.
    engine::Vector2 PointsToPixels(engine::Vector2 points) const;

    // The window system's id of the window (the X window's), 0 where there is none.
    uint64_t NativeId() const;

    bool IsFullscreen() const;
    void ToggleFullscreen();
    // F11 (pressed, not repeated) toggles fullscreen; true when the event was that key.
    bool HandleEvent(const SDL_Event& event);
    // Once a frame: for a while after a toggle, compares the size the X server gives the window
    // with SDL's; a difference that outlasts a window manager's moment to act (a request nobody
    // carried out) makes SDL take the real size, so the game draws for it.
    void FollowRealSize();
    void SetVSync(bool on);

private:
    SdlWindow(std::unique_ptr<SdlLibraries> libraries, SDL_Window* window, SDL_Renderer* renderer);

    std::unique_ptr<SdlLibraries> libraries_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    // A fullscreen made by hand (no window manager): the windowed place to go back to.
    std::optional<SDL_Rect> handMadeFrom_;
    // Ticks until which FollowRealSize looks, and since when the sizes have differed (0: not).
    uint64_t watchUntil_ = 0;
    uint64_t differentSince_ = 0;
};

}  // namespace platform
