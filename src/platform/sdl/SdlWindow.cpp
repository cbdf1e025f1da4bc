#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/Config.h"

namespace platform {
namespace {
// The window never opens taller than this share of the screen's usable height.
constexpr double kScreenShare = 0.92;
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const engine::Config& settings, std::string& error) {
    return Open({settings.WindowWidth(), settings.WindowHeight()}, error);
}

std::unique_ptr<SdlWindow> SdlWindow::Open(engine::PixelSize points, std::string& error) {
    if (points.width < 1 || points.height < 1) {
        error = "A window must be at least 1 x 1, not " + std::to_string(points.width) + " x " +
                std::to_string(points.height);
        return nullptr;
    }
    auto libraries = SdlLibraries::Start(true, error);
    if (!libraries) return nullptr;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.w > 0) {
        const double fit = std::min(
            {1.0, usable.h * kScreenShare / points.height, usable.w * kScreenShare / points.width});
        points.width = std::max(1, static_cast<int>(std::lround(points.width * fit)));
        points.height = std::max(1, static_cast<int>(std::lround(points.height * fit)));
    }
    SDL_Window* window =
        SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, points.width,
                         points.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        error = std::string("Cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 90, 160);
    // The frame clock paces the game, so the renderer must not wait for the screen.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        error = std::string("Cannot make a renderer for the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(libraries), window, renderer));
}

SdlWindow::SdlWindow(std::unique_ptr<SdlLibraries> libraries, SDL_Window* window,
                     SDL_Renderer* renderer)
    : libraries_(std::move(libraries)), window_(window), renderer_(renderer) {}

SdlWindow::~SdlWindow() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

engine::PixelSize SdlWindow::DrawableSize() const {
    engine::PixelSize size;
    if (SDL_GetRendererOutputSize(renderer_, &size.width, &size.height) != 0) {
        SDL_GetWindowSizeInPixels(window_, &size.width, &size.height);
    }
    return size;
}

engine::PixelSize SdlWindow::WindowSize() const {
    engine::PixelSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

engine::Vector2 SdlWindow::PointsToPixels(engine::Vector2 points) const {
    const engine::PixelSize pixels = DrawableSize();
    const engine::PixelSize window = WindowSize();
    if (window.width <= 0 || window.height <= 0) return points;
    return {points.x * static_cast<float>(pixels.width) / static_cast<float>(window.width),
            points.y * static_cast<float>(pixels.height) / static_cast<float>(window.height)};
}

bool SdlWindow::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::ToggleFullscreen() {
    SDL_SetWindowFullscreen(window_, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.keysym.sym != SDLK_F11) return false;
    if (event.key.repeat == 0) ToggleFullscreen();
    return true;
}

void SdlWindow::SetVSync(bool on) {
    SDL_RenderSetVSync(renderer_, on ? 1 : 0);
}

}  // namespace platform
