/*
 * Builds a backend whose frames land in a plain pixel surface through SDL's software renderer, and
 * reads those pixels back singly or as a PNG. Create hands the surface, renderer, libraries and
 * text to the constructor only once all of them exist. Both ways of reading flush the renderer's
 * queued draws first, or the surface could still lack the latest ones.
 */
#include "platform/sdl/OffscreenRenderBackend.h"

#include "engine/core/Log.h"

namespace platform {

std::unique_ptr<OffscreenRenderBackend> OffscreenRenderBackend::Create(engine::PixelSize size,
                                                                       const std::string& fontPath,
                                                                       std::string& error) {
    if (size.width < 1 || size.height < 1 || size.width > kMaxSide || size.height > kMaxSide) {
        error = "An offscreen surface must be 1 to " + std::to_string(kMaxSide) +
                " pixels a side, not " + std::to_string(size.width) + " x " +
                std::to_string(size.height);
        return nullptr;
    }
    // Opaque pixels: screenshots are what a player would see, with nothing see-through.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGB888);
    if (surface == nullptr) {
        error = std::string("Cannot make an offscreen surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        error = std::string("Cannot make a software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SdlLibraries> libraries;
    std::unique_ptr<SdlTextCache> text;
    // Nothing owns the renderer and surface yet, so a failure here frees both by hand, the
    // renderer first because it draws into the surface.
    if (!Prepare(renderer, fontPath, libraries, text, error)) {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<OffscreenRenderBackend>(
        new OffscreenRenderBackend(std::move(libraries), surface, renderer, std::move(text)));
}

OffscreenRenderBackend::OffscreenRenderBackend(std::unique_ptr<SdlLibraries> libraries,
                                               SDL_Surface* surface, SDL_Renderer* renderer,
                                               std::unique_ptr<SdlTextCache> text)
    : SdlDrawing(std::move(libraries), renderer, std::move(text)),
      surface_(surface),
      size_{surface->w, surface->h} {}

OffscreenRenderBackend::~OffscreenRenderBackend() {
    // Textures belong to the renderer, so they go before it; the surface goes last.
    ReleaseText();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void OffscreenRenderBackend::BeginFrame(engine::Color clear) {
    Clear(clear);
}

void OffscreenRenderBackend::EndFrame() {
    FinishFrame();
}

engine::Color OffscreenRenderBackend::ReadPixel(int x, int y) {
    // A point outside gives alpha 0, which no real pixel here has: the surface's format holds no
    // alpha, and SDL_GetRGBA then reports 255.
    if (x < 0 || y < 0 || x >= size_.width || y >= size_.height) return {0, 0, 0, 0};
    SDL_RenderFlush(renderer_);
    // Rows are pitch bytes apart, which may be more than width * 4, so the row is found in bytes:
    // with a pitch of 400, row 2 starts at byte 800.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
    return engine::Color::FromBytes(r, g, b, a);
}

bool OffscreenRenderBackend::SavePng(const std::filesystem::path& file) {
    SDL_RenderFlush(renderer_);
    return WritePng(surface_, file);
}

}  // namespace platform
