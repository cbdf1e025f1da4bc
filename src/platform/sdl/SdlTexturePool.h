#pragma once
// Textures lent out by size and kept when given back, so that a look or a text drawn once
// more costs no new texture: SDL makes every texture with several mallocs. A texture lent
// covers at least the size asked for (sizes are rounded up to a few steps per doubling), and
// what it holds sits at its top-left corner: copies take that part of it. Only for SDL's
// software renderer, where a texture is plain memory; a GPU's textures are made to size.
//
//   SdlTexturePool::Lent lent = pool.Take(width, height, SDL_TEXTUREACCESS_STATIC);
//   ...SDL_UpdateTexture(lent.texture, &area, ...)...
//   pool.Give(lent);

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform {

class SdlTexturePool {
public:
    // Beyond this many idle pixels, textures given back are destroyed.
    static constexpr int64_t kMaxIdlePixels = int64_t{1} << 22;

    struct Lent {
        SDL_Texture* texture = nullptr;  // null when none could be made
        int width = 0;                   // the texture's own size, at least what was asked
        int height = 0;
        int access = 0;
        int use = 0;
        // Copied to the screen before: SDL maps a surface's blits to a target on its first
        // copy there (a malloc), and a texture keeps that mapping from holder to holder.
        bool shown = false;
    };

    explicit SdlTexturePool(SDL_Renderer* renderer);
    ~SdlTexturePool();
    SdlTexturePool(const SdlTexturePool&) = delete;
    SdlTexturePool& operator=(const SdlTexturePool&) = delete;

    // An idle texture of the size's step, else a new one (ARGB8888, blended, nearest). Each
    // `use` (copied one to one, scaled, ...) has textures of its own: SDL maps a surface's
    // blits anew, with a malloc, whenever its copies switch between scaled and one to one.
    Lent Take(int width, int height, SDL_TextureAccess access, int use = 0);
    void Give(const Lent& lent);
    // Destroys every idle texture (lent ones are their holders' to give back first).
    void Clear();

    // The step a side is rounded up to.
    static int Step(int side);
    // Textures made so far, and the pixels of those idle now.
    int64_t Made() const { return made_; }
    int64_t IdlePixels() const { return idlePixels_; }

private:
    SDL_Renderer* renderer_;
    std::vector<Lent> idle_;
    int64_t made_ = 0;
    int64_t idlePixels_ = 0;
};

}  // namespace platform
