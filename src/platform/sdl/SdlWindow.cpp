#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/storage/Config.h"
#include "platform/sdl/SdlX11.h"

namespace platform {
namespace {
// The window never opens taller than this share of the screen's usable height.
constexpr double kScreenShare = 0.92;
// After a fullscreen toggle the real size is watched this long; a window manager gets this
// long to carry the request out before the size the window really has is taken.
constexpr uint64_t kWatchTicks = 3000;
constexpr uint64_t kManagerTicks = 300;

std::string SizeText(engine::PixelSize size) {
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

// The name of the GL rasteriser behind an OpenGL renderer ("" for any other renderer).
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
        return "";
    }
    constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Mesa's CPU rasterisers run every GL triangle through shaders compiled for the CPU: drawing a
// level there takes most of a core, where SDL's own software renderer draws the same frames
// for a third as much.
bool IsCpuRasteriser(const std::string& glRenderer) {
    static constexpr std::array<const char*, 4> kNames{"llvmpipe", "softpipe",
                                                       "Software Rasterizer", "SWR"};
    return std::any_of(kNames.begin(), kNames.end(), [&](const char* name) {
        return glRenderer.find(name) != std::string::npos;
    });
}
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
    // Made hidden, for OpenGL where it can be: SDL's accelerated renderer is an OpenGL one and
    // would otherwise make the window anew for it, so the player would see one window vanish for
    // another (and a script holding the first one's id would lose it). It shows once it has the
    // renderer it keeps.
    constexpr Uint32 kFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          points.width, points.height, kFlags | SDL_WINDOW_OPENGL);
    // No OpenGL here (no GLX, a dummy driver): a plain window, for the software renderer.
    if (window == nullptr) {
        window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  points.width, points.height, kFlags);
    }
    if (window == nullptr) {
        error = std::string("Cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 90, 160);
    // The frame clock paces the game, so the renderer must not wait for the screen.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // A renderer the player asked SDL for is kept whatever it is.
    const std::string glRenderer = renderer ? GlRendererName(renderer) : "";
    if (renderer && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr && IsCpuRasteriser(glRenderer)) {
        engine::Log::Info("Drawing with SDL's software renderer: the GPU driver is " + glRenderer +
                          ", which rasterises on the CPU");
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        // Else SDL would hand each software frame to that same rasteriser as a texture.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        error = std::string("Cannot make a renderer for the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_ShowWindow(window);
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

uint64_t SdlWindow::NativeId() const {
    return x11::WindowId(window_);
}

bool SdlWindow::IsFullscreen() const {
    return handMadeFrom_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::ToggleFullscreen() {
    watchUntil_ = SDL_GetTicks64() + kWatchTicks;
    differentSince_ = 0;
    if (handMadeFrom_) {
        const SDL_Rect back = *handMadeFrom_;
        handMadeFrom_.reset();
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, back.w, back.h);
        SDL_SetWindowPosition(window_, back.x, back.y);
        return;
    }
    if (IsFullscreen()) {
        SDL_SetWindowFullscreen(window_, 0);
        return;
    }
    // Nobody would carry SDL's request out: the window covers the screen itself, which the X
    // server does at once for a window no manager looks after.
    SDL_Rect screen{};
    if (x11::WithoutWindowManager(window_) &&
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) == 0) {
        SDL_Rect from{};
        SDL_GetWindowPosition(window_, &from.x, &from.y);
        SDL_GetWindowSize(window_, &from.w, &from.h);
        handMadeFrom_ = from;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
        return;
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::FollowRealSize() {
    if (watchUntil_ == 0) return;
    const uint64_t now = SDL_GetTicks64();
    const std::optional<engine::PixelSize> real = x11::RealSize(window_);
    const engine::PixelSize believed = WindowSize();
    if (!real || *real == believed) {
        differentSince_ = 0;
        if (now >= watchUntil_) watchUntil_ = 0;
        return;
    }
    if (differentSince_ == 0) differentSince_ = now;
    if (now - differentSince_ < kManagerTicks) return;
    engine::Log::Info("The window is " + SizeText(*real) + ", not the " + SizeText(believed) +
                      " SDL took it for: drawing for its real size");
    // SDL takes no size while it believes the window fullscreen.
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0)
        SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, real->width, real->height);
    differentSince_ = 0;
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
