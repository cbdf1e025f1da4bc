#pragma once
// Draws into a software surface of a fixed size, with no display at all: headless runs,
// screenshots in tests, benchmarks. Same geometry and text path as the window.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/SdlDrawing.h"

namespace platform {

class OffscreenRenderBackend : public SdlDrawing {
public:
    static constexpr int kMaxSide = 8192;

    // Null with `error` set for a size outside 1..kMaxSide or a font that cannot be opened.
    static std::unique_ptr<OffscreenRenderBackend> Create(engine::PixelSize size,
                                                          const std::string& fontPath,
                                                          std::string& error);
    ~OffscreenRenderBackend() override;

    engine::PixelSize DrawableSize() const override { return size_; }
    void BeginFrame(engine::Color clear) override;
    void EndFrame() override;
    engine::Color ReadPixel(int x, int y) override;
    bool SavePng(const std::filesystem::path& file) override;

    SDL_Surface* Surface() const { return surface_; }

private:
    OffscreenRenderBackend(std::unique_ptr<SdlLibraries> libraries, SDL_Surface* surface,
                           SDL_Renderer* renderer, std::unique_ptr<SdlTextCache> text);

    SDL_Surface* surface_;
    engine::PixelSize size_;
};

}  // namespace platform
