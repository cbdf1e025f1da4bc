#pragma once
// Pictures drawn once into a texture of their own and copied after (shapes with their soft
// edges, texts with their rims). Drawing onto transparent black leaves each colour multiplied
// by its alpha. On a GPU the render target is kept as it is and copied with a blend made for
// such colours: reading it back would stall the GPU until everything before it is drawn. SDL's
// software renderer has no such blend, so there the pixels are read back, divided by their
// alpha, and kept in a plain texture.
//
//   SdlBake bake(renderer, width, height);       // the renderer now draws into it
//   ...draw...
//   const SdlBake::Picture picture = bake.Finish(scratch);
//   SdlBake::Tint(picture, color);                // before each copy

#include <SDL.h>

#include <vector>

#include "engine/render/RenderBackend.h"
#include "platform/sdl/SdlTexturePool.h"

namespace platform {

class SdlBake {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;  // null when it could not be made
        bool premultiplied = false;
        // Lent by the pool (Kept), where the picture sits at its top-left; else made to size.
        SdlTexturePool::Lent lent;
    };

    // On SDL's software renderer every bake draws into one target kept from bake to bake, and
    // the picture goes into a texture lent by the pool: a bake then makes no texture (each
    // made costs SDL several mallocs), and what is drawn into the target never switches
    // between it and others (a switch costs each picture drawn a new blit mapping, a malloc).
    struct Kept {
        SDL_Texture* target = nullptr;
        int width = 0;
        int height = 0;
        int64_t made = 0;  // targets made
        SdlTexturePool* pool = nullptr;
    };
    // Larger pictures (dims, vignettes, panels: few, and seldom baked again) are made to size:
    // the kept target and the pool's steps would only cost them memory and time.
    static constexpr int kMaxKeptSide = 512;
    static constexpr int kMaxKeptArea = 256 * 256;
    // Gives a picture's texture back (to the pool it came from) or destroys it.
    static void Release(Kept* kept, Picture& picture);

    // Makes the target (or takes the kept one) and draws into it from now on (cleared,
    // unclipped); the renderer's target is put back by Finish. Without render targets nothing
    // is drawn.
    SdlBake(SDL_Renderer* renderer, int width, int height, Kept* kept = nullptr);
    ~SdlBake();
    SdlBake(const SdlBake&) = delete;
    SdlBake& operator=(const SdlBake&) = delete;

    bool Drawing() const { return target_ != nullptr; }
    // The picture (its blend set), with the renderer drawing where it did before; the clip is
    // the caller's to put back. `scratch` holds the read-back pixels where there is one.
    Picture Finish(std::vector<Uint32>& scratch);

    // Sets the colour and alpha a copy is multiplied by.
    static void Tint(const Picture& picture, engine::Rgba8 color);
    // The same for a copy's corners (textured triangles): premultiplied pictures take the
    // alpha into the colour.
    static engine::Rgba8 CornerColor(bool premultiplied, engine::Rgba8 color);

private:
    SDL_Renderer* renderer_;
    Kept* kept_;
    SDL_Texture* target_ = nullptr;
    SDL_Texture* previous_ = nullptr;
    int width_;
    int height_;
};

}  // namespace platform
