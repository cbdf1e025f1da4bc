/*
 * Stretches pixels into a kept surface, uploads the result to a streaming texture and blends that
 * onto the target one to one. The overload for locked pixels wraps them in a reusable view and
 * calls the other. The surface and its textures share one size and are replaced together.
 */
#include "platform/sdl/SdlStretch.h"

#include <algorithm>

namespace platform {

SdlStretch::SdlStretch(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlStretch::~SdlStretch() {
    for (SDL_Texture* texture : textures_) {
        if (texture) SDL_DestroyTexture(texture);
    }
    if (stretch_) SDL_FreeSurface(stretch_);
    if (view_) {
        // The pixels belong to the caller and may be gone by now, so the view lets go of them
        // first.
        view_->pixels = nullptr;
        SDL_FreeSurface(view_);
    }
}

bool SdlStretch::Copy(void* pixels, int pitch, const SDL_Rect& area, const SDL_FRect& dst,
                      engine::Rgba8 color, SDL_ScaleMode mode) {
    if (view_ == nullptr) {
        // A single pixel is enough to make the view; each copy then sets its pointer, size and
        // pitch.
        static Uint32 one = 0;
        view_ = SDL_CreateRGBSurfaceWithFormatFrom(&one, 1, 1, 32, 4, SDL_PIXELFORMAT_ARGB8888);
        if (view_ == nullptr) return false;
    }
    // The view covers exactly the area, so the stretch reads nothing beyond it.
    view_->pixels = pixels;
    // Rows start at the pixels' left edge, so an area at x 10 and 20 wide needs a view 30 wide.
    view_->w = area.x + area.w;
    view_->h = area.y + area.h;
    view_->pitch = pitch;
    view_->clip_rect = {0, 0, view_->w, view_->h};
    return Copy(view_, area, dst, color, mode);
}

bool SdlStretch::Copy(SDL_Surface* pixels, const SDL_Rect& area, const SDL_FRect& dst,
                      engine::Rgba8 color, SDL_ScaleMode mode) {
    if (pixels == nullptr || pixels->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    const int w = static_cast<int>(dst.w);
    const int h = static_cast<int>(dst.h);
    // An empty copy counts as done, so the caller has nothing left to draw.
    if (w <= 0 || h <= 0) return true;
    if (w > kMaxSide || h > kMaxSide) return false;
    if (stretch_ == nullptr || stretch_->w < w || stretch_->h < h) {
        // Grown to the largest copy so far; made again only for a larger one.
        const int width = std::max(w, stretch_ ? stretch_->w : 0);
        const int height = std::max(h, stretch_ ? stretch_->h : 0);
        // After copies of 100 x 20 and 50 x 40 the surface is 100 x 40. Textures of the old size
        // could not take its rows, so all go.
        for (SDL_Texture*& texture : textures_) {
            if (texture) SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        if (stretch_) SDL_FreeSurface(stretch_);
        stretch_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (stretch_ == nullptr) return false;
    }
    // Bit 1 is colour and bit 2 is alpha: opaque white is 0, half-transparent red is 3.
    const int kind =
        (color.r != 255 || color.g != 255 || color.b != 255 ? 1 : 0) | (color.a != 255 ? 2 : 0);
    SDL_Texture*& texture = textures_[kind];
    if (texture == nullptr) {
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, stretch_->w, stretch_->h);
        if (texture == nullptr) return false;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    SDL_Rect to{0, 0, w, h};
    SDL_Rect from = area;
    const int stretched = mode == SDL_ScaleModeNearest
                              ? SDL_SoftStretch(pixels, &from, stretch_, &to)
                              : SDL_SoftStretchLinear(pixels, &from, stretch_, &to);
    if (stretched != 0) return false;
    // SDL puts what was queued with the texture's old pixels on screen before it takes new ones.
    if (SDL_UpdateTexture(texture, &to, stretch_->pixels, stretch_->pitch) != 0) return false;
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    const SDL_Rect place{static_cast<int>(dst.x), static_cast<int>(dst.y), w, h};
    return SDL_RenderCopy(renderer_, texture, &to, &place) == 0;
}

}  // namespace platform
