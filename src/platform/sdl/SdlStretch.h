#pragma once
// Copies at another size on SDL's software renderer without its scratch surfaces. SDL makes a
// surface (four mallocs) for every filtered, blended copy at another size and for every scaled
// copy that crosses the target's edge; this does the same two steps (a stretch, nearest or
// filtered, then a blended copy one to one) through one surface and textures kept from copy
// to copy, so the pixels come out the same.
//
//   stretch.Copy(pixels, dst, color, SDL_ScaleModeLinear);

#include <SDL.h>

#include "engine/render/RenderBackend.h"

namespace platform {

class SdlStretch {
public:
    // The largest copy kept a surface for (beyond it the copy is left to SDL).
    static constexpr int kMaxSide = 2048;

    explicit SdlStretch(SDL_Renderer* renderer);
    ~SdlStretch();
    SdlStretch(const SdlStretch&) = delete;
    SdlStretch& operator=(const SdlStretch&) = delete;

    // Copies `area` of the ARGB8888 pixels to `dst` (whole pixels, as SDL's software renderer
    // truncates a copy's rectangle), modulated by `color`; false (nothing drawn) when it
    // cannot, and the copy is SDL's.
    bool Copy(SDL_Surface* pixels, const SDL_Rect& area, const SDL_FRect& dst, engine::Rgba8 color,
              SDL_ScaleMode mode);
    // The same from locked pixels (a streaming texture's): `pitch` bytes a row.
    bool Copy(void* pixels, int pitch, const SDL_Rect& area, const SDL_FRect& dst,
              engine::Rgba8 color, SDL_ScaleMode mode);

private:
    SDL_Renderer* renderer_;
    SDL_Surface* stretch_ = nullptr;
    // A texture for each kind of modulation (colour, alpha, both, neither), so that none
    // switches a modulation on or off, which costs SDL a new blit mapping (a malloc).
    SDL_Texture* textures_[4] = {};
    // Stands for locked pixels: made once, pointed at them for each copy.
    SDL_Surface* view_ = nullptr;
};

}  // namespace platform
