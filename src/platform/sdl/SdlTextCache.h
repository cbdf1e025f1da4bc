#pragma once
// Text on an SDL renderer through SDL_ttf: each string is rendered once per size into a white
// texture and kept, coloured at drawing time; textures unused for a while are let go. Sizes are
// rounded to steps (exact below 28 pixels, 4 % apart above), so text that grows in an animation
// reuses a few textures instead of making one per frame. Text that holds still is also laid out
// once at the size it is drawn at (with its rim), and copied one to one from then on.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "platform/sdl/SdlBake.h"
#include "platform/sdl/SdlStretch.h"

namespace platform {

class SdlTextCache {
public:
    // Frames a texture may go unused before it is released.
    static constexpr int kEvictAfterFrames = 300;
    // Beyond this many textures, the ones not used this frame go at once.
    static constexpr int kMaxTextures = 2048;

    struct Stats {
        int textures = 0;      // held now, of both kinds
        int64_t created = 0;   // rendered from the font
        int64_t composed = 0;  // laid together at the size they are drawn at
        int64_t evicted = 0;   // let go, of both kinds
    };

    // Null with `error` naming the font when it cannot be opened.
    static std::unique_ptr<SdlTextCache> Open(SDL_Renderer* renderer, const std::string& fontPath,
                                              std::string& error);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    void Draw(const engine::TextDraw& text);
    // Renders the text's letters (and rim) from the font now, as Draw would, drawing nothing:
    // true when anything was rendered.
    bool Prepare(const engine::TextDraw& text);
    engine::TextSize Measure(std::string_view text, float pixelHeight);
    // On SDL's software renderer: where composed texts are drawn and kept (see SdlBake::Kept),
    // and how texts are copied at another size (null: made to size, and copied by SDL).
    void UseSoftware(SdlBake::Kept* bakes, SdlStretch* stretch) {
        bakes_ = bakes;
        stretch_ = stretch;
    }
    // Ages the textures; call once per frame.
    void EndFrame();
    // Releases every texture (before the renderer goes).
    void Clear();

    Stats GetStats() const;
    // The font size (pixels per em) the cache renders capitals of that height at.
    int FontSizeFor(float pixelHeight) const;
    float CapRatio() const { return capRatio_; }

private:
    struct Entry {
        std::string text;
        int fontSize = 0;
        int outline = 0;
        int wrapAlign = 0;
        SDL_Texture* texture = nullptr;  // null: the text has no pixels (spaces, nothing valid)
        SDL_Surface* surface = nullptr;  // its pixels, for copies at another size (Stretched)
        int width = 0;
        int height = 0;
        int ascent = 0;
        int lineSkip = 0;
        int lines = 1;
        int64_t lastUsed = 0;
        // The composed look it was last drawn with, and in which frame.
        uint64_t heldLook = 0;
        int64_t heldFrame = -2;
    };

    SdlTextCache(SDL_Renderer* renderer, std::unique_ptr<std::string> fontBytes, TTF_Font* font,
                 TTF_Font* measure);
    // A text (with its rim, if any), scaled and laid together once into one texture of the
    // exact size it is drawn at, so that each frame copies it one to one instead of scaling.
    struct Composed {
        std::string text;
        uint64_t look = 0;  // size, rim, colours and the rim's place: everything but the text
        SdlBake::Picture picture;
        int width = 0;
        int height = 0;
        int64_t lastUsed = 0;
    };

    Entry* Get(std::string_view text, int fontSize, int outline, int wrapAlign);
    static uint64_t ComposedKey(std::string_view text, uint64_t look);
    const Composed* FindComposed(std::string_view text, uint64_t look);
    const Composed* Compose(std::string_view text, uint64_t look, const Entry& main,
                            const SDL_Rect& mainRect, const Entry* rim, const SDL_Rect& rimRect,
                            engine::Color color, engine::Color rimColor);
    void Render(Entry& entry);
    void Release(Entry& entry);
    // Copies the entry at another size through the stretch (see SdlStretch); false where it
    // does not apply (a GPU, or a copy too large), and the copy is left to SDL.
    bool Stretched(const Entry& entry, const SDL_FRect& dst, engine::Color color);

    SDL_Renderer* renderer_;
    std::unique_ptr<std::string> fontBytes_;  // the file, which both fonts read from
    TTF_Font* font_;                          // resized as textures are made
    TTF_Font* measure_;  // fixed size, for measuring without disturbing `font_`
    float capRatio_ = 0.73f;
    int fontSize_ = 0;
    int fontOutline_ = 0;
    int fontWrapAlign_ = -1;
    std::unordered_map<uint64_t, Entry> entries_;
    std::unordered_map<uint64_t, Composed> composed_;
    std::vector<Uint32> pixels_;
    bool software_ = false;
    SdlBake::Kept* bakes_ = nullptr;
    SdlStretch* stretch_ = nullptr;
    std::string buffer_;  // SDL_ttf wants terminated strings
    int64_t frame_ = 0;
    int64_t created_ = 0;
    int64_t composedCount_ = 0;
    int64_t evicted_ = 0;
    bool warned_ = false;
};

}  // namespace platform
