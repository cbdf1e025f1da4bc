#pragma once
// Draws into the game's window. Each frame is drawn into a texture the size of the window's
// pixels and then shown, so the last frame can still be read back (screenshots) after it is on
// the screen.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/SdlDrawing.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {

class SdlRenderBackend : public SdlDrawing {
public:
    // Null with `error` set when the font cannot be opened. The window must outlive it.
    static std::unique_ptr<SdlRenderBackend> Create(SdlWindow& window, const std::string& fontPath,
                                                    std::string& error);
    ~SdlRenderBackend() override;

    engine::PixelSize DrawableSize() const override { return window_.DrawableSize(); }
    void BeginFrame(engine::Color clear) override;
    void EndFrame() override;
    engine::Color ReadPixel(int x, int y) override;
    bool SavePng(const std::filesystem::path& file) override;

private:
    SdlRenderBackend(SdlWindow& window, std::unique_ptr<SdlLibraries> libraries,
                     std::unique_ptr<SdlTextCache> text);

    SdlWindow& window_;
    SDL_Texture* frame_ = nullptr;  // null when the renderer cannot draw into textures
    engine::PixelSize frameSize_;
};

}  // namespace platform
