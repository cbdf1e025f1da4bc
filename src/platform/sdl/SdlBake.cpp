/*
 * Redirects a renderer into a texture, then turns what was drawn into a picture that can be copied
 * many times. The constructor switches the target and clears it, the caller draws, and Finish
 * switches back and returns either the target itself or a texture filled from its pixels. Kept
 * carries one shared target between bakes, so only one bake may use it at a time.
 */
#include "platform/sdl/SdlBake.h"

#include <algorithm>

namespace platform {
namespace {

// Source colours already carry their alpha.
SDL_BlendMode PremultipliedBlend() {
    // The result is source + destination * (1 - alpha): a stored 128 at alpha 128 over 200 gives
    // about 228. The usual blend would multiply the source by its alpha a second time and darken
    // soft edges.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// A failed query counts as not software; Finish still falls back to reading pixels if the blend is
// then refused.
bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Multiplies two 0..255 values as fractions, rounded to nearest: 200 and 128 give 25727 / 255, so
// 100.
Uint8 Times(Uint8 a, Uint8 b) {
    return static_cast<Uint8>((a * b + 127) / 255);
}

}  // namespace

// Both limits must hold for the kept target to be used: 512 x 128 is exactly the largest area and
// fits, while 300 x 300 passes on its sides but not on its area.
SdlBake::SdlBake(SDL_Renderer* renderer, int width, int height, Kept* kept)
    : renderer_(renderer),
      kept_(kept != nullptr && kept->pool != nullptr && width <= kMaxKeptSide &&
                    height <= kMaxKeptSide && width * height <= kMaxKeptArea
                ? kept
                : nullptr),
      width_(width),
      height_(height) {
    if (width < 1 || height < 1 || !SDL_RenderTargetSupported(renderer)) return;
    if (kept_ != nullptr) {
        if (kept_->target == nullptr || kept_->width < width || kept_->height < height) {
            // Grown to the largest bake so far, in the pool's steps.
            const int w = SdlTexturePool::Step(std::max(width, kept_->width));
            const int h = SdlTexturePool::Step(std::max(height, kept_->height));
            if (kept_->target) SDL_DestroyTexture(kept_->target);
            kept_->target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_TARGET, w, h);
            // Zero after a failure, so that the next bake asks for its own size and not the one
            // that could not be made.
            kept_->width = kept_->target ? w : 0;
            kept_->height = kept_->target ? h : 0;
            ++kept_->made;
        }
        target_ = kept_->target;
    } else {
        target_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    width, height);
    }
    if (target_ == nullptr) return;
    previous_ = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, target_);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    if (kept_ == nullptr) {
        SDL_RenderClear(renderer);
        return;
    }
    // Only the part drawn into: the kept target is as large as the largest bake so far.
    const SDL_Rect area{0, 0, width, height};
    // Blending a fully transparent fill would change nothing and leave the last bake's pixels;
    // without blending it overwrites them.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer, &area);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlBake::~SdlBake() {
    // Still set only when Finish was not called: the renderer is put back, and a target of this
    // bake's own is destroyed.
    if (target_ == nullptr) return;
    SDL_SetRenderTarget(renderer_, previous_);
    if (kept_ == nullptr) SDL_DestroyTexture(target_);
}

void SdlBake::Release(Kept* kept, Picture& picture) {
    if (picture.lent.texture != nullptr && kept != nullptr && kept->pool != nullptr) {
        kept->pool->Give(picture.lent);
    } else if (picture.texture != nullptr) {
        SDL_DestroyTexture(picture.texture);
    }
    picture = {};
}

SdlBake::Picture SdlBake::Finish(std::vector<Uint32>& scratch) {
    Picture picture;
    if (target_ == nullptr) return picture;
    // The target itself becomes the picture. Clearing target_ passes ownership to the caller, so
    // the destructor leaves it alone.
    if (kept_ == nullptr && !IsSoftware(renderer_) &&
        SDL_SetTextureBlendMode(target_, PremultipliedBlend()) == 0) {
        SDL_SetRenderTarget(renderer_, previous_);
        picture.texture = target_;
        picture.premultiplied = true;
        target_ = nullptr;
        return picture;
    }
    scratch.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    const SDL_Rect area{0, 0, width_, height_};
    // Must come before the target is switched back, as it reads from the current one. The area
    // keeps it to this bake's part of a larger kept target.
    const bool read = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888,
                                           scratch.data(), width_ * 4) == 0;
    SDL_SetRenderTarget(renderer_, previous_);
    if (kept_ == nullptr) SDL_DestroyTexture(target_);
    target_ = nullptr;
    if (!read) return picture;
    for (Uint32& pixel : scratch) {
        const Uint32 a = pixel >> 24;
        if (a == 0) {
            pixel = 0;
        } else if (a < 255) {
            auto channel = [&](int shift) {
                const Uint32 c = (pixel >> shift) & 0xFF;
                // Undoes the multiplication by alpha, rounded: 64 at alpha 128 gives (16320 + 64)
                // / 128 = 128. The cap keeps a colour slightly above its alpha from spilling into
                // the next channel.
                return std::min<Uint32>(255, (c * 255 + a / 2) / a) << shift;
            };
            pixel = (a << 24) | channel(16) | channel(8) | channel(0);
        }
    }
    if (kept_ != nullptr) {
        // Streaming, so that a twin can be filled from its pixels without drawing (see
        // SdlDrawing::ScaledTwin).
        picture.lent = kept_->pool->Take(width_, height_, SDL_TEXTUREACCESS_STREAMING);
        picture.texture = picture.lent.texture;
    } else {
        picture.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STATIC, width_, height_);
    }
    if (picture.texture == nullptr) return picture;
    // A lent texture may be larger than the picture; only its top-left area is written, so copies
    // must name that area.
    SDL_UpdateTexture(picture.texture, &area, scratch.data(), width_ * 4);
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    return picture;
}

engine::Rgba8 SdlBake::CornerColor(bool premultiplied, engine::Rgba8 c) {
    if (!premultiplied) return c;
    return {Times(c.r, c.a), Times(c.g, c.a), Times(c.b, c.a), c.a};
}

void SdlBake::Tint(const Picture& picture, engine::Rgba8 color) {
    // Modulation scales colour and alpha separately, so a premultiplied picture needs the fade in
    // both: red 255 at alpha 128 is set as red 128, alpha 128.
    const engine::Rgba8 c = CornerColor(picture.premultiplied, color);
    SDL_SetTextureColorMod(picture.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(picture.texture, c.a);
}

}  // namespace platform
