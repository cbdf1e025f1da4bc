#pragma once
// The drawing both SDL backends share: triangles through SDL_RenderGeometry, text through the
// text cache, clipping, and reading pixels back. The window and the offscreen surface only add
// where the pixels go.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "platform/sdl/SdlBake.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlStretch.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SdlTexturePool.h"

namespace platform {

class SdlDrawing : public engine::RenderBackend {
public:
    ~SdlDrawing() override;

    void SetClip(const engine::PixelRect* clip) override;
    void DrawGeometry(std::span<const engine::Vertex> vertices,
                      std::span<const uint32_t> indices) override;
    void DrawText(const engine::TextDraw& text) override;
    engine::TextureId BakeTexture(engine::PixelSize size, std::span<const engine::Vertex> vertices,
                                  std::span<const uint32_t> indices) override;
    void ReleaseTexture(engine::TextureId texture) override;
    void DrawTextured(engine::TextureId texture, std::span<const engine::TexturedVertex> vertices,
                      std::span<const uint32_t> indices) override;
    int TextureCount() const { return static_cast<int>(baked_.size() - free_.size()); }
    // Textures made so far for shapes and composed texts: bakes, their scaled twins and the
    // target they are drawn in (texts rendered from the font have their own count).
    int64_t TexturesMade() const {
        return texturesMade_ + kept_.made + (pool_ ? pool_->Made() : 0);
    }
    // Textures copied to the screen for the first time (a look's first frame on screen, which
    // may come after it was made: looks are readied ahead).
    int64_t FirstShown() const { return firstShown_; }
    // Faded copies of large looks drawn through their opaque middle so far.
    int64_t MiddleCopies() const { return middleCopies_; }
    bool BeginBackdrop(engine::Color clear) override;
    void EndBackdrop() override;
    bool DrawBackdrop() override;
    engine::TextSize MeasureText(std::string_view text, float pixelHeight) override;
    bool PrepareText(const engine::TextDraw& text) override;

    SDL_Renderer* Renderer() const { return renderer_; }
    SdlTextCache& TextCache() { return *text_; }

    // The surface as PNG bytes; false when it cannot be encoded.
    static bool EncodePng(SDL_Surface* surface, std::string& png);
    // Puts an image on disk whole or not at all; false with the reason ("No space left on
    // device", "is a device") when it cannot.
    static bool WriteImageFile(const std::filesystem::path& file, std::string_view bytes,
                               std::string& error);

protected:
    SdlDrawing(std::unique_ptr<SdlLibraries> libraries, SDL_Renderer* renderer,
               std::unique_ptr<SdlTextCache> text);
    // Starts text and libraries on a renderer; false with `error` set when the font fails.
    static bool Prepare(SDL_Renderer* renderer, const std::string& fontPath,
                        std::unique_ptr<SdlLibraries>& libraries,
                        std::unique_ptr<SdlTextCache>& text, std::string& error);

    void Clear(engine::Color color);
    void FinishFrame();
    // The textures go before the renderer that made them: derived backends call this first.
    void ReleaseText();
    // Puts the clip of the last SetClip back (switching render targets resets it).
    void RestoreClip();
    // A copy of the renderer's current target (or a part of it), or null.
    SDL_Surface* ReadSurface(const SDL_Rect* area);
    bool WritePng(SDL_Surface* surface, const std::filesystem::path& file);

    SDL_Renderer* renderer_;

private:
    // How SDL's software rasteriser is best fed a triangle.
    // Uniform triangles of white apart from the others: SDL turns a uniform upright quad into
    // a copy modulated by its colour, and a copy switching between white and tinted costs the
    // pixel it copies a new blit mapping (a malloc).
    enum class Fill { Opaque, Uniform, UniformWhite, Varying };
    void Submit(std::span<const engine::Vertex> vertices, std::span<const uint32_t> indices,
                Fill fill);
    void SubmitOpaque(std::span<const engine::Vertex> vertices, std::span<const uint32_t> indices);
    static bool Quad(std::span<const engine::Vertex> vertices, std::span<const uint32_t> indices,
                     size_t first, size_t second);
    // Whether the triangles are upright rectangles, two by two, as SDL fills them directly.
    static bool Rectangles(std::span<const engine::Vertex> vertices,
                           std::span<const uint32_t> indices);
    // A baked texture. The software renderer maps a texture's blits anew (allocating) each time
    // its copies switch between scaled and one to one, or its colour or alpha modulation
    // switches on or off: scaled copies come from a twin of the texture, and a modulation once
    // used stays on.
    struct Baked {
        SDL_Texture* texture = nullptr;  // null: a free slot, listed in `free_`
        SDL_Texture* scaled = nullptr;   // the twin, made on the first scaled copy
        // A large look's opaque middle without an alpha channel, for its faded copies: SDL
        // blends a translucent copy of a picture without alpha six times faster than one
        // with it (a full-view dim fading: 0.27 ms, not 1.65).
        SDL_Texture* inner = nullptr;
        SDL_Rect innerRect{};  // where it lies in the texture
        // The picture's size; lent textures are larger, the picture at their top-left.
        int width = 0;
        int height = 0;
        SdlTexturePool::Lent lent;  // of the texture, on the software renderer
        SdlTexturePool::Lent twin;
        bool premultiplied = false;        // a GPU's render target kept as it is (see SdlBake)
        uint8_t modulated[3] = {0, 0, 0};  // of the texture, its scaled twin and its middle
    };
    static constexpr int kScaledUse = 1;  // the pool's textures for twins
    // Looks at least this large keep their opaque middle apart.
    static constexpr int kInnerMinPixels = 256 * 256;
    // The largest upright rectangle of opaque pixels around the picture's middle (pixels
    // straight ARGB, `width` a row), empty when it is not most of the picture.
    static SDL_Rect OpaqueMiddle(const std::vector<Uint32>& pixels, int width, int height);
    // A faded one-to-one copy of a look with an opaque middle: the middle from `inner`, the
    // rim around it from the look; false (nothing drawn) when it does not apply.
    bool CopyThroughMiddle(Baked& baked, const SDL_FRect& dst, engine::Rgba8 color);
    static constexpr uint8_t kAlphaModulated = 1;
    static constexpr uint8_t kColorModulated = 2;
    void ReleaseBaked(Baked& baked);
    // Modulation a lent texture was left with stays on (see Baked).
    static uint8_t ModulatedNow(SDL_Texture* texture);
    // Upright quads as plain copies; false (nothing drawn) when any quad is not one.
    bool CopyQuads(Baked& baked, std::span<const engine::TexturedVertex> vertices,
                   std::span<const uint32_t> indices);
    SDL_Texture* ScaledTwin(Baked& baked);
    // Pixels of what is drawn into now: the renderer's target, or its output.
    void TargetSize(int& width, int& height) const;
    // A scaled copy across the target's edge, for which SDL's software renderer would make a
    // scratch surface: through the stretch instead, from the picture's own pixels.
    bool Crosses(const SDL_FRect& dst) const;
    bool CopyStretched(const Baked& baked, const SDL_FRect& dst, engine::Rgba8 color);
    void DrawTriangles(const Baked& baked, std::span<const engine::TexturedVertex> vertices,
                       std::span<const uint32_t> indices);

    std::unique_ptr<SdlLibraries> libraries_;
    std::unique_ptr<SdlTextCache> text_;
    // SDL's software rasteriser blends an untextured triangle through a scratch surface the
    // size of its bounding box, but a textured one in place: there, translucent triangles of
    // varying colour go through this white pixel, opaque ones unblended.
    bool software_ = false;
    // By [baking][white]: bakes have pixels of their own, so that each pixel is only ever drawn
    // into one target and SDL never maps its blits anew; so have white uniform triangles.
    SDL_Texture* whites_[2][2] = {};
    bool baking_ = false;
    std::unique_ptr<SdlTexturePool> pool_;  // software renderer only
    SdlBake::Kept kept_;
    std::unique_ptr<SdlStretch> stretch_;  // software renderer only
    std::vector<float> texels_;
    std::vector<uint32_t> rebased_;
    // Baked textures by id - 1.
    std::vector<Baked> baked_;
    std::vector<engine::TexturedVertex> tinted_;
    std::vector<engine::TextureId> free_;
    std::vector<Uint32> pixels_;
    // The backdrop, the size of the target it is copied onto; `frame_` is that target while
    // the backdrop is drawn into.
    SDL_Texture* backdrop_ = nullptr;
    int backdropWidth_ = 0;
    int backdropHeight_ = 0;
    bool backdropKept_ = false;
    SDL_Texture* backdropFrame_ = nullptr;
    int64_t middleCopies_ = 0;
    bool clipped_ = false;
    SDL_Rect clip_{};
    bool warned_ = false;
    int64_t texturesMade_ = 0;
    int64_t firstShown_ = 0;
    std::vector<uint32_t> quadIndices_;
};

}  // namespace platform
