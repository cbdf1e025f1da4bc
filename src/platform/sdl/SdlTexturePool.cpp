/*
 * Lends textures by rounded size and keeps returned ones for reuse. Take searches the idle list
 * before creating a texture; Give puts one back or destroys it. Lent textures aren't tracked, so
 * holders must return them while the pool lives, and the pool must be cleared before its renderer
 * goes.
 */
#include "platform/sdl/SdlTexturePool.h"

namespace platform {

SdlTexturePool::SdlTexturePool(SDL_Renderer* renderer) : renderer_(renderer) {
    // Given back without growing the list in play.
    idle_.reserve(4096);
}

SdlTexturePool::~SdlTexturePool() {
    Clear();
}

int SdlTexturePool::Step(int side) {
    if (side <= 16) return (side + 3) / 4 * 4;
    int base = 16;
    while (base * 2 < side) base *= 2;
    // For 100, base is 64 and 80, 96, 112 are tried, giving 112; 120 passes all three and gets
    // 128.
    for (int quarters = 5; quarters < 8; ++quarters) {
        if (base * quarters / 4 >= side) return base * quarters / 4;
    }
    return base * 2;
}

SdlTexturePool::Lent SdlTexturePool::Take(int width, int height, SDL_TextureAccess access,
                                          int use) {
    Lent lent;
    if (width < 1 || height < 1) return lent;
    const int w = Step(width);
    const int h = Step(height);
    for (size_t i = 0; i < idle_.size(); ++i) {
        const Lent& found = idle_[i];
        if (found.width == w && found.height == h && found.access == access && found.use == use) {
            lent = found;
            // Order carries no meaning, so the last entry fills the gap instead of shifting the
            // rest.
            idle_[i] = idle_.back();
            idle_.pop_back();
            idlePixels_ -= static_cast<int64_t>(w) * h;
            return lent;
        }
    }
    lent.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, w, h);
    // The null texture tells the caller of failure, and Give ignores it.
    if (lent.texture == nullptr) return {};
    ++made_;
    SDL_SetTextureBlendMode(lent.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(lent.texture, SDL_ScaleModeNearest);
    lent.width = w;
    lent.height = h;
    lent.access = access;
    lent.use = use;
    return lent;
}

void SdlTexturePool::Give(const Lent& lent) {
    if (lent.texture == nullptr) return;
    const int64_t pixels = static_cast<int64_t>(lent.width) * lent.height;
    // At capacity, push_back would reallocate, so the texture is destroyed instead.
    if (idlePixels_ + pixels > kMaxIdlePixels || idle_.size() == idle_.capacity()) {
        SDL_DestroyTexture(lent.texture);
        return;
    }
    idle_.push_back(lent);
    idlePixels_ += pixels;
}

void SdlTexturePool::Clear() {
    for (const Lent& lent : idle_) SDL_DestroyTexture(lent.texture);
    idle_.clear();
    idlePixels_ = 0;
}

}  // namespace platform
