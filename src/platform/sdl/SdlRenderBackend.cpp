/*
 * Draws each frame into a texture and copies that to the window at the end. BeginFrame makes the
 * texture the target and EndFrame shows it, so drawing belongs between the two. ReadPixel and
 * SavePng switch to the texture for the read and then put back whatever target was set.
 */
#include "platform/sdl/SdlRenderBackend.h"

#include <string>

#include "engine/core/Log.h"

namespace platform {

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Create(SdlWindow& window,
                                                           const std::string& fontPath,
                                                           std::string& error) {
    std::unique_ptr<SdlLibraries> libraries;
    std::unique_ptr<SdlTextCache> text;
    if (!Prepare(window.Renderer(), fontPath, libraries, text, error)) return nullptr;
    return std::unique_ptr<SdlRenderBackend>(
        new SdlRenderBackend(window, std::move(libraries), std::move(text)));
}

SdlRenderBackend::SdlRenderBackend(SdlWindow& window, std::unique_ptr<SdlLibraries> libraries,
                                   std::unique_ptr<SdlTextCache> text)
    : SdlDrawing(std::move(libraries), window.Renderer(), std::move(text)), window_(window) {}

SdlRenderBackend::~SdlRenderBackend() {
    ReleaseText();
    if (frame_) SDL_DestroyTexture(frame_);
}

void SdlRenderBackend::BeginFrame(engine::Color clear) {
    const engine::PixelSize size = window_.DrawableSize();
    if (frame_ == nullptr || size != frameSize_) {
        engine::Log::Info("Drawing the window at " + std::to_string(size.width) + " x " +
                          std::to_string(size.height) + " pixels");
        if (frame_) SDL_DestroyTexture(frame_);
        frame_ = nullptr;
        // A window without any area cannot have a texture, so frame_ stays null until there is a
        // size to draw at.
        if (size.width > 0 && size.height > 0 && SDL_RenderTargetSupported(renderer_)) {
            frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, size.width, size.height);
        }
        // The copy to the window replaces its pixels, whatever alpha the frame's drawing left
        // behind.
        if (frame_) SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
        frameSize_ = size;
    }
    // A null texture selects the window itself, so drawing without a frame texture needs no
    // separate path.
    SDL_SetRenderTarget(renderer_, frame_);
    Clear(clear);
}

void SdlRenderBackend::EndFrame() {
    FinishFrame();
    if (frame_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        // A clip left on the window would cut the frame's copy short.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

engine::Color SdlRenderBackend::ReadPixel(int x, int y) {
    // A frame of 1080 x 1920 answers for x 0 to 1079 and y 0 to 1919; anything else reads as
    // transparent black.
    if (x < 0 || y < 0 || x >= frameSize_.width || y >= frameSize_.height) return {0, 0, 0, 0};
    // Remembered so that a read in the middle of a frame does not send the rest of its drawing
    // elsewhere.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_);
    const SDL_Rect one{x, y, 1, 1};
    SDL_Surface* pixel = ReadSurface(&one);
    SDL_SetRenderTarget(renderer_, previous);
    if (pixel == nullptr) return {0, 0, 0, 0};
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(*static_cast<const Uint32*>(pixel->pixels), pixel->format, &r, &g, &b, &a);
    SDL_FreeSurface(pixel);
    return engine::Color::FromBytes(r, g, b, a);
}

bool SdlRenderBackend::SavePng(const std::filesystem::path& file) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_Surface* surface = ReadSurface(nullptr);
    SDL_SetRenderTarget(renderer_, previous);
    const bool written = WritePng(surface, file);
    if (surface) SDL_FreeSurface(surface);
    return written;
}

}  // namespace platform
