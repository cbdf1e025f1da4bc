#include "platform/sdl/SdlDrawing.h"

#include <SDL_image.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "platform/sdl/SdlBake.h"

namespace platform {
namespace {

Uint8 Byte(float v) {
    return engine::Rgba8::Channel(v);
}

// The engine's vertex goes to SDL as it is: its colour is laid out as SDL_Color.
static_assert(sizeof(engine::Rgba8) == sizeof(SDL_Color));
static_assert(offsetof(engine::Vertex, position) == 0);
// SDL reads a position or uv as two adjacent floats, so padding inside the vector would shift the
// second one.
static_assert(sizeof(engine::Vector2) == 2 * sizeof(float));
static_assert(sizeof(engine::TexturedVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(engine::TexturedVertex, uv) == offsetof(SDL_Vertex, tex_coord));

}  // namespace

SdlDrawing::SdlDrawing(std::unique_ptr<SdlLibraries> libraries, SDL_Renderer* renderer,
                       std::unique_ptr<SdlTextCache> text)
    : renderer_(renderer), libraries_(std::move(libraries)), text_(std::move(text)) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (software_) {
        for (auto& pair : whites_) {
            for (SDL_Texture*& white : pair) {
                white = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, 1, 1);
                const Uint32 pixel = 0xFFFFFFFF;
                if (white != nullptr) {
                    SDL_UpdateTexture(white, nullptr, &pixel, 4);
                    SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
                }
            }
        }
        pool_ = std::make_unique<SdlTexturePool>(renderer_);
        kept_.pool = pool_.get();
        stretch_ = std::make_unique<SdlStretch>(renderer_);
        // Slots for the cache's textures, so that a bake never grows the list in play.
        baked_.reserve(4096);
        free_.reserve(4096);
    }
    if (text_) text_->UseSoftware(kept_.pool ? &kept_ : nullptr, stretch_.get());
}

// Destroys no SDL textures itself; that is left to ReleaseText.
SdlDrawing::~SdlDrawing() = default;

bool SdlDrawing::Prepare(SDL_Renderer* renderer, const std::string& fontPath,
                         std::unique_ptr<SdlLibraries>& libraries,
                         std::unique_ptr<SdlTextCache>& text, std::string& error) {
    libraries = SdlLibraries::Start(false, error);
    if (!libraries) return false;
    text = SdlTextCache::Open(renderer, fontPath, error);
    if (!text) {
        // Lets go of the libraries just started, so a false return leaves `libraries` null on
        // either failure.
        libraries.reset();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlDrawing::ReleaseText() {
    text_.reset();
    for (Baked& baked : baked_) ReleaseBaked(baked);
    baked_.clear();
    free_.clear();
    for (auto& pair : whites_) {
        for (SDL_Texture*& white : pair) {
            if (white) SDL_DestroyTexture(white);
            white = nullptr;
        }
    }
    pool_.reset();
    stretch_.reset();
    if (kept_.target) SDL_DestroyTexture(kept_.target);
    kept_ = {};
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    backdrop_ = nullptr;
    backdropKept_ = false;
}

void SdlDrawing::Clear(engine::Color color) {
    // The remembered clip goes too, or the next RestoreClip would bring back one from before the
    // clear.
    clipped_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlDrawing::FinishFrame() {
    if (text_) text_->EndFrame();
    SDL_RenderFlush(renderer_);
}

void SdlDrawing::SetClip(const engine::PixelRect* clip) {
    clipped_ = clip != nullptr;
    // The rectangle is copied, so the caller's need not outlive the call.
    if (clip) clip_ = {clip->x, clip->y, clip->width, clip->height};
    RestoreClip();
}

void SdlDrawing::RestoreClip() {
    SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
}

engine::TextureId SdlDrawing::BakeTexture(engine::PixelSize size,
                                          std::span<const engine::Vertex> vertices,
                                          std::span<const uint32_t> indices) {
    SdlBake bake(renderer_, size.width, size.height, kept_.pool ? &kept_ : nullptr);
    if (!bake.Drawing()) return 0;
    baking_ = true;
    DrawGeometry(vertices, indices);
    baking_ = false;
    const SdlBake::Picture picture = bake.Finish(pixels_);
    RestoreClip();
    if (picture.texture == nullptr) return 0;
    SDL_Texture* texture = picture.texture;
    if (picture.lent.texture == nullptr) ++texturesMade_;
    // Copies are one to one on whole pixels. Scaled ones (effects, particles) are filtered on a
    // GPU, where it is free; SDL's software renderer would blend a filtered copy through a
    // scratch surface made for each copy, so there they take the nearest texel.
    SDL_SetTextureScaleMode(texture, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    Baked baked;
    baked.texture = texture;
    baked.lent = picture.lent;
    baked.modulated[0] = ModulatedNow(texture);
    baked.premultiplied = picture.premultiplied;
    baked.width = size.width;
    baked.height = size.height;
    if (software_ && !picture.premultiplied && size.width * size.height >= kInnerMinPixels &&
        pixels_.size() == static_cast<size_t>(size.width) * static_cast<size_t>(size.height)) {
        const SDL_Rect middle = OpaqueMiddle(pixels_, size.width, size.height);
        if (middle.w > 0) {
            baked.inner = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                            SDL_TEXTUREACCESS_STATIC, middle.w, middle.h);
        }
        if (baked.inner != nullptr) {
            const Uint32* first = pixels_.data() + static_cast<size_t>(middle.y) * size.width +
                                  static_cast<size_t>(middle.x);
            SDL_UpdateTexture(baked.inner, nullptr, first, size.width * 4);
            SDL_SetTextureBlendMode(baked.inner, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(baked.inner, SDL_ScaleModeNearest);
            baked.innerRect = middle;
            ++texturesMade_;
        }
    }
    if (!free_.empty()) {
        const engine::TextureId id = free_.back();
        free_.pop_back();
        baked_[id - 1] = baked;
        return id;
    }
    baked_.push_back(baked);
    return static_cast<engine::TextureId>(baked_.size());
}

void SdlDrawing::ReleaseBaked(Baked& baked) {
    for (auto [texture, lent] :
         {std::pair{baked.texture, baked.lent}, {baked.scaled, baked.twin}}) {
        if (lent.texture != nullptr && pool_) {
            pool_->Give(lent);
        } else if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
    if (baked.inner) SDL_DestroyTexture(baked.inner);
    baked = {};
}

uint8_t SdlDrawing::ModulatedNow(SDL_Texture* texture) {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    return static_cast<uint8_t>(((r & g & b) != 255 ? kColorModulated : 0) |
                                (a != 255 ? kAlphaModulated : 0));
}

SDL_Rect SdlDrawing::OpaqueMiddle(const std::vector<Uint32>& pixels, int width, int height) {
    auto opaque = [&](int x, int y) {
        return (pixels[static_cast<size_t>(y) * width + x] >> 24) == 255;
    };
    const int cx = width / 2;
    const int cy = height / 2;
    if (!opaque(cx, cy)) return {};
    // Out from the middle along its row and column, then in from the corners until all four
    // are opaque: for the convex shapes cached this size (rectangles, rounded or not; circles)
    // the rectangle between four opaque corners is opaque; every pixel is checked anyway.
    int left = cx;
    int right = cx;
    int top = cy;
    int bottom = cy;
    while (left > 0 && opaque(left - 1, cy)) --left;
    while (right < width - 1 && opaque(right + 1, cy)) ++right;
    while (top > 0 && opaque(cx, top - 1)) --top;
    while (bottom < height - 1 && opaque(cx, bottom + 1)) ++bottom;
    while (left < right && top < bottom &&
           !(opaque(left, top) && opaque(right, top) && opaque(left, bottom) &&
             opaque(right, bottom))) {
        ++left, --right, ++top, --bottom;
    }
    const SDL_Rect middle{left, top, right - left + 1, bottom - top + 1};
    if (middle.w <= 0 || middle.h <= 0 ||
        int64_t{middle.w} * middle.h * 2 < int64_t{width} * height) {
        return {};
    }
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (!opaque(x, y)) return {};
        }
    }
    return middle;
}

bool SdlDrawing::CopyThroughMiddle(Baked& baked, const SDL_FRect& dst, engine::Rgba8 color) {
    // On whole pixels only: the middle and its rim must meet exactly.
    if (baked.inner == nullptr || dst.x != std::floor(dst.x) || dst.y != std::floor(dst.y)) {
        return false;
    }
    const bool colored =
        color.r < 255 || color.g < 255 || color.b < 255 || (baked.modulated[0] & kColorModulated);
    if (colored) return false;
    // Never faded: the plain copy is faster still. Faded once: a level short of full, as
    // every modulated copy (see Baked).
    uint8_t alpha = color.a;
    if (alpha == 255 && !(baked.modulated[0] & kAlphaModulated)) return false;
    if (alpha == 255) alpha = 254;
    const SDL_Rect& m = baked.innerRect;
    const int x = static_cast<int>(dst.x);
    const int y = static_cast<int>(dst.y);
    // Modulation stays on once used (see Baked): both textures are faded from now on.
    baked.modulated[0] |= kAlphaModulated;
    baked.modulated[2] |= kAlphaModulated;
    SDL_SetTextureColorMod(baked.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(baked.texture, alpha);
    SDL_SetTextureColorMod(baked.inner, 255, 255, 255);
    SDL_SetTextureAlphaMod(baked.inner, alpha);
    const SDL_Rect middle{x + m.x, y + m.y, m.w, m.h};
    SDL_RenderCopy(renderer_, baked.inner, nullptr, &middle);
    const SDL_Rect rim[4] = {
        {0, 0, baked.width, m.y},
        {0, m.y + m.h, baked.width, baked.height - m.y - m.h},
        {0, m.y, m.x, m.h},
        {m.x + m.w, m.y, baked.width - m.x - m.w, m.h},
    };
    for (const SDL_Rect& part : rim) {
        if (part.w <= 0 || part.h <= 0) continue;
        const SDL_Rect to{x + part.x, y + part.y, part.w, part.h};
        SDL_RenderCopy(renderer_, baked.texture, &part, &to);
    }
    ++middleCopies_;
    return true;
}

void SdlDrawing::ReleaseTexture(engine::TextureId texture) {
    // The null check also stops a second release, which would put the id on the free list twice
    // and give one slot to two textures.
    if (texture == 0 || texture > baked_.size() || baked_[texture - 1].texture == nullptr) return;
    ReleaseBaked(baked_[texture - 1]);
    free_.push_back(texture);
}

SDL_Texture* SdlDrawing::ScaledTwin(Baked& baked) {
    if (baked.scaled) return baked.scaled;
    if (pool_ && baked.lent.texture != nullptr) {
        // Filled from the picture's own pixels: drawing it into the twin would switch its
        // blits between two targets.
        const SDL_Rect area{0, 0, baked.width, baked.height};
        void* pixels = nullptr;
        int pitch = 0;
        const SdlTexturePool::Lent twin =
            pool_->Take(baked.width, baked.height, SDL_TEXTUREACCESS_STREAMING, kScaledUse);
        if (twin.texture == nullptr) return baked.texture;
        if (SDL_LockTexture(baked.texture, &area, &pixels, &pitch) != 0) {
            pool_->Give(twin);
            return baked.texture;
        }
        SDL_UpdateTexture(twin.texture, &area, pixels, pitch);
        SDL_UnlockTexture(baked.texture);
        SDL_SetTextureScaleMode(twin.texture, SDL_ScaleModeNearest);
        baked.twin = twin;
        baked.scaled = twin.texture;
        baked.modulated[1] = ModulatedNow(twin.texture);
        return baked.scaled;
    }
    SDL_Texture* twin = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, baked.width, baked.height);
    if (twin == nullptr) return baked.texture;
    ++texturesMade_;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, twin);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(baked.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(baked.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(baked.texture, 255);
    SDL_RenderCopy(renderer_, baked.texture, nullptr, nullptr);
    SDL_SetTextureBlendMode(baked.texture, SDL_BLENDMODE_BLEND);
    baked.modulated[0] = 0;
    SDL_SetRenderTarget(renderer_, previous);
    RestoreClip();
    SDL_SetTextureBlendMode(twin, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(twin, SDL_ScaleModeNearest);
    baked.scaled = twin;
    return twin;
}

void SdlDrawing::DrawTextured(engine::TextureId texture,
                              std::span<const engine::TexturedVertex> vertices,
                              std::span<const uint32_t> indices) {
    if (texture == 0 || texture > baked_.size() || baked_[texture - 1].texture == nullptr) return;
    if (vertices.empty() || indices.size() < 3) return;
    Baked& baked = baked_[texture - 1];
    if (software_ && CopyQuads(baked, vertices, indices)) return;
    DrawTriangles(baked, vertices, indices);
}

void SdlDrawing::DrawTriangles(const Baked& baked, std::span<const engine::TexturedVertex> vertices,
                               std::span<const uint32_t> indices) {
    if (baked.premultiplied) {
        tinted_.assign(vertices.begin(), vertices.end());
        for (engine::TexturedVertex& v : tinted_) v.color = SdlBake::CornerColor(true, v.color);
        vertices = tinted_;
    }
    if (baked.lent.texture != nullptr &&
        (baked.lent.width != baked.width || baked.lent.height != baked.height)) {
        // The picture covers the top-left of a larger texture.
        const float u = static_cast<float>(baked.width) / static_cast<float>(baked.lent.width);
        const float v = static_cast<float>(baked.height) / static_cast<float>(baked.lent.height);
        if (vertices.data() != tinted_.data()) tinted_.assign(vertices.begin(), vertices.end());
        for (engine::TexturedVertex& corner : tinted_)
            corner.uv = {corner.uv.x * u, corner.uv.y * v};
        vertices = tinted_;
    }
    const int stride = static_cast<int>(sizeof(engine::TexturedVertex));
    const int result = SDL_RenderGeometryRaw(
        renderer_, baked.texture, &vertices[0].position.x, stride,
        reinterpret_cast<const SDL_Color*>(&vertices[0].color), stride, &vertices[0].uv.x, stride,
        static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()), 4);
    if (result != 0 && !warned_) {
        warned_ = true;
        engine::Log::Error(std::string("Cannot draw textured triangles: ") + SDL_GetError());
    }
}

bool SdlDrawing::CopyQuads(Baked& baked, std::span<const engine::TexturedVertex> vertices,
                           std::span<const uint32_t> indices) {
    // SDL's software renderer blits a copy row by row but samples a textured triangle pixel by
    // pixel: whole, upright quads of the whole texture in one colour go as copies.
    // The other quads of the batch (turned ones) go as triangles, on their own: SDL would turn
    // the upright quads among them into copies of its own, of the texture itself at another
    // size, and each switch between those and our one-to-one copies costs the texture a new
    // blit mapping (a malloc).
    if (vertices.size() % 4 != 0 || indices.size() != vertices.size() / 4 * 6) return false;
    // Each quad's six indices name its own four corners.
    for (size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] / 4 != i / 6) return false;
    }
    auto copyable = [&](size_t q) {
        const engine::TexturedVertex* v = &vertices[q];
        const bool upright =
            v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
            v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x;
        const bool whole = v[0].uv == engine::Vector2{0, 0} && v[2].uv == engine::Vector2{1, 1};
        const bool uniform =
            v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color;
        return upright && whole && uniform;
    };
    for (size_t q = 0; q < vertices.size(); q += 4) {
        if (!copyable(q)) {
            size_t end = q + 4;
            while (end < vertices.size() && !copyable(end)) end += 4;
            quadIndices_.resize((end - q) / 4 * 6);
            for (size_t i = 0; i < quadIndices_.size(); ++i) {
                quadIndices_[i] = indices[q / 4 * 6 + i] - static_cast<uint32_t>(q);
            }
            DrawTriangles(baked, vertices.subspan(q, end - q), quadIndices_);
            q = end - 4;
            continue;
        }
        const engine::TexturedVertex* v = &vertices[q];
        const SDL_FRect dst{v[0].position.x, v[0].position.y, v[2].position.x - v[0].position.x,
                            v[2].position.y - v[0].position.y};
        // SDL copies one to one when the whole-pixel sizes match.
        const bool scaled = static_cast<int>(std::fabs(dst.w)) != baked.width ||
                            static_cast<int>(std::fabs(dst.h)) != baked.height;
        engine::Rgba8 c = v[0].color;
        if (!scaled && dst.w > 0 && dst.h > 0 && CopyThroughMiddle(baked, dst, c)) continue;
        if (scaled && Crosses(dst) && CopyStretched(baked, dst, c)) continue;
        SDL_Texture* texture = scaled ? ScaledTwin(baked) : baked.texture;
        uint8_t& modulated = baked.modulated[texture == baked.texture ? 0 : 1];
        // A modulation once on stays on, a level short of full.
        if (c.a < 255) modulated |= kAlphaModulated;
        if (c.r < 255 || c.g < 255 || c.b < 255) modulated |= kColorModulated;
        if (c.a == 255 && (modulated & kAlphaModulated)) c.a = 254;
        if (c.r == 255 && c.g == 255 && c.b == 255 && (modulated & kColorModulated)) c.r = 254;
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        const SDL_RendererFlip flip = static_cast<SDL_RendererFlip>(
            (dst.w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (dst.h < 0 ? SDL_FLIP_VERTICAL : 0));
        const SDL_Rect area{0, 0, baked.width, baked.height};
        SdlTexturePool::Lent& lent = texture == baked.texture ? baked.lent : baked.twin;
        if (lent.texture != nullptr && !lent.shown) {
            lent.shown = true;
            ++firstShown_;
        }
        if (flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(renderer_, texture, &area, &dst);
        } else {
            const SDL_FRect upright{std::min(dst.x, dst.x + dst.w), std::min(dst.y, dst.y + dst.h),
                                    std::fabs(dst.w), std::fabs(dst.h)};
            SDL_RenderCopyExF(renderer_, texture, &area, &upright, 0, nullptr, flip);
        }
    }
    return true;
}

bool SdlDrawing::Crosses(const SDL_FRect& dst) const {
    // As SDL's software renderer tells a copy that needs a scratch surface.
    int width = 0;
    int height = 0;
    TargetSize(width, height);
    const int x = static_cast<int>(dst.x);
    const int y = static_cast<int>(dst.y);
    return x < 0 || y < 0 || x + static_cast<int>(dst.w) > width ||
           y + static_cast<int>(dst.h) > height;
}

bool SdlDrawing::CopyStretched(const Baked& baked, const SDL_FRect& dst, engine::Rgba8 color) {
    if (!stretch_ || baked.lent.texture == nullptr || dst.w < 0 || dst.h < 0) return false;
    const SDL_Rect area{0, 0, baked.width, baked.height};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(baked.texture, &area, &pixels, &pitch) != 0) return false;
    const bool copied = stretch_->Copy(pixels, pitch, area, dst, color, SDL_ScaleModeNearest);
    SDL_UnlockTexture(baked.texture);
    return copied;
}

void SdlDrawing::Submit(std::span<const engine::Vertex> vertices, std::span<const uint32_t> indices,
                        Fill fill) {
    // SDL checks (and, with a texture, range-checks the coordinates of) every vertex it is
    // handed: give it only the span this call's triangles use, with the indices rebased.
    uint32_t low = indices[0];
    uint32_t high = indices[0];
    for (uint32_t index : indices) {
        low = std::min(low, index);
        high = std::max(high, index);
    }
    if (high >= vertices.size()) return;
    const std::span<const engine::Vertex> used = vertices.subspan(low, high - low + 1);
    const uint32_t* order = indices.data();
    if (low != 0) {
        rebased_.resize(indices.size());
        for (size_t i = 0; i < indices.size(); ++i) rebased_[i] = indices[i] - low;
        order = rebased_.data();
    }
    const int stride = static_cast<int>(sizeof(engine::Vertex));
    const auto* color = reinterpret_cast<const SDL_Color*>(&used[0].color);
    SDL_Texture* texture = nullptr;
    const float* uv = nullptr;
    if (software_) {
        // SDL fills a translucent rectangle on whole pixels directly; anything else of one
        // colour it blends through a scratch surface per triangle (allocated each time), which
        // the white texture avoids at the same cost and with the same pixels.
        const bool wholePixels = std::all_of(used.begin(), used.end(), [](const engine::Vertex& v) {
            return v.position.x == std::floor(v.position.x) &&
                   v.position.y == std::floor(v.position.y);
        });
        const bool uniform = fill == Fill::Uniform || fill == Fill::UniformWhite;
        const bool textured =
            fill == Fill::Varying || (uniform && !(wholePixels && Rectangles(vertices, indices)));
        SDL_Texture* white = whites_[baking_ ? 1 : 0][fill == Fill::UniformWhite ? 1 : 0];
        if (textured && white != nullptr) {
            // Every corner samples the middle of the white pixel. The coordinates are laid out
            // with the vertices' own stride: SDL's software path reads them with the colour
            // stride in one place.
            const size_t floats = used.size() * (sizeof(engine::Vertex) / sizeof(float));
            if (texels_.size() < floats) texels_.resize(floats, 0.5f);
            texture = white;
            uv = texels_.data();
        } else {
            SDL_SetRenderDrawBlendMode(
                renderer_, fill == Fill::Opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
    }
    const int result = SDL_RenderGeometryRaw(
        renderer_, texture, &used[0].position.x, stride, color, stride, uv, uv ? stride : 0,
        static_cast<int>(used.size()), order, static_cast<int>(indices.size()), 4);
    if (result != 0 && !warned_) {
        warned_ = true;
        engine::Log::Error(std::string("Cannot draw triangles: ") + SDL_GetError());
    }
}

bool SdlDrawing::Rectangles(std::span<const engine::Vertex> vertices,
                            std::span<const uint32_t> indices) {
    // Each pair of triangles in turn, as SDL pairs them: four corners on two columns and two
    // rows. (A lone triangle would go through the scratch surface.)
    if (indices.size() % 6 != 0) return false;
    for (size_t i = 0; i < indices.size(); i += 6) {
        float xs[2] = {vertices[indices[i]].position.x, 0};
        float ys[2] = {vertices[indices[i]].position.y, 0};
        int columns = 1;
        int rows = 1;
        for (size_t k = i; k < i + 6; ++k) {
            const engine::Vector2 p = vertices[indices[k]].position;
            if (p.x != xs[0] && (columns == 1 || p.x != xs[1])) {
                if (columns == 2) return false;
                xs[columns++] = p.x;
            }
            if (p.y != ys[0] && (rows == 1 || p.y != ys[1])) {
                if (rows == 2) return false;
                ys[rows++] = p.y;
            }
        }
        if (columns != 2 || rows != 2) return false;
    }
    return true;
}

void SdlDrawing::DrawGeometry(std::span<const engine::Vertex> vertices,
                              std::span<const uint32_t> indices) {
    if (vertices.empty() || indices.size() < 3) return;
    if (!software_) {
        Submit(vertices, indices, Fill::Varying);
        return;
    }
    // Runs of triangles of one kind, in order, so overlaps still paint right.
    auto kind = [&](size_t i) {
        const engine::Rgba8 a = vertices[indices[i]].color;
        const engine::Rgba8 b = vertices[indices[i + 1]].color;
        const engine::Rgba8 c = vertices[indices[i + 2]].color;
        if (a.a == 255 && b.a == 255 && c.a == 255) return Fill::Opaque;
        if (a != b || b != c) return Fill::Varying;
        return a.r == 255 && a.g == 255 && a.b == 255 ? Fill::UniformWhite : Fill::Uniform;
    };
    const size_t count = indices.size() - indices.size() % 3;
    size_t start = 0;
    Fill run = kind(0);
    for (size_t i = 3; i <= count; i += 3) {
        const Fill next = i < count ? kind(i) : run;
        if (i < count && next == run) continue;
        if (run == Fill::Opaque) {
            SubmitOpaque(vertices, indices.subspan(start, i - start));
        } else {
            Submit(vertices, indices.subspan(start, i - start), run);
        }
        start = i;
        run = next;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlDrawing::TargetSize(int& width, int& height) const {
    width = height = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
        SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    } else {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
}

bool SdlDrawing::BeginBackdrop(engine::Color clear) {
    if (!SDL_RenderTargetSupported(renderer_)) return false;
    SDL_Texture* frame = SDL_GetRenderTarget(renderer_);
    int width = 0;
    int height = 0;
    TargetSize(width, height);
    if (width <= 0 || height <= 0) return false;
    if (backdrop_ == nullptr || width != backdropWidth_ || height != backdropHeight_) {
        if (backdrop_) SDL_DestroyTexture(backdrop_);
        backdrop_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      width, height);
        if (backdrop_ == nullptr) return false;
        // Copied whole and opaque: a plain copy of rows, the cheapest thing SDL draws.
        SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
        backdropWidth_ = width;
        backdropHeight_ = height;
    }
    backdropKept_ = false;
    backdropFrame_ = frame;
    if (SDL_SetRenderTarget(renderer_, backdrop_) != 0) return false;
    const bool clipped = clipped_;
    Clear(clear);
    clipped_ = clipped;
    RestoreClip();
    return true;
}

void SdlDrawing::EndBackdrop() {
    SDL_SetRenderTarget(renderer_, backdropFrame_);
    backdropKept_ = true;
    DrawBackdrop();
}

bool SdlDrawing::DrawBackdrop() {
    if (!backdropKept_ || backdrop_ == nullptr) return false;
    int width = 0;
    int height = 0;
    TargetSize(width, height);
    if (width != backdropWidth_ || height != backdropHeight_) return false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    const bool drawn = SDL_RenderCopy(renderer_, backdrop_, nullptr, nullptr) == 0;
    RestoreClip();
    return drawn;
}

bool SdlDrawing::Quad(std::span<const engine::Vertex> vertices, std::span<const uint32_t> indices,
                      size_t first, size_t second) {
    // As SDL's software renderer tells the two triangles of an upright rectangle in one
    // colour: two corners shared, four on two columns and two rows.
    const uint32_t* a = &indices[first * 3];
    const uint32_t* b = &indices[second * 3];
    int shared = 0;
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k) shared += a[i] == b[k];
    }
    if (shared != 2) return false;
    const engine::Rgba8 color = vertices[a[0]].color;
    float xs[2] = {vertices[a[0]].position.x, 0};
    float ys[2] = {vertices[a[0]].position.y, 0};
    int columns = 1;
    int rows = 1;
    for (const uint32_t* corner : {a, b}) {
        for (int i = 0; i < 3; ++i) {
            const engine::Vertex& v = vertices[corner[i]];
            if (v.color != color) return false;
            if (v.position.x != xs[0] && (columns == 1 || v.position.x != xs[1])) {
                if (columns == 2) return false;
                xs[columns++] = v.position.x;
            }
            if (v.position.y != ys[0] && (rows == 1 || v.position.y != ys[1])) {
                if (rows == 2) return false;
                ys[rows++] = v.position.y;
            }
        }
    }
    return columns == 2 && rows == 2;
}

void SdlDrawing::SubmitOpaque(std::span<const engine::Vertex> vertices,
                              std::span<const uint32_t> indices) {
    // SDL fills the rectangles it finds among the triangles of a call with blending on, and
    // leaves blending on for the triangles after them, which it then blends through a scratch
    // surface each (a malloc or three). Rectangles and other triangles go in calls of their
    // own, found as SDL pairs them: each triangle with the one before it, unless that one was
    // already taken.
    const size_t count = indices.size() / 3;
    auto submit = [&](size_t from, size_t to) {
        if (to > from) Submit(vertices, indices.subspan(from * 3, (to - from) * 3), Fill::Opaque);
    };
    size_t start = 0;
    bool rectangles = false;
    std::ptrdiff_t previous = -1;
    for (size_t t = 0; t < count; ++t) {
        if (previous >= 0 && Quad(vertices, indices, static_cast<size_t>(previous), t)) {
            if (!rectangles) {
                submit(start, static_cast<size_t>(previous));
                start = static_cast<size_t>(previous);
                rectangles = true;
            }
            previous = -1;
            continue;
        }
        if (rectangles) {
            submit(start, t);
            start = t;
            rectangles = false;
        }
        previous = static_cast<std::ptrdiff_t>(t);
    }
    submit(start, count);
}

void SdlDrawing::DrawText(const engine::TextDraw& text) {
    if (text_) text_->Draw(text);
}

bool SdlDrawing::PrepareText(const engine::TextDraw& text) {
    return text_ && text_->Prepare(text);
}

engine::TextSize SdlDrawing::MeasureText(std::string_view text, float pixelHeight) {
    return text_ ? text_->Measure(text, pixelHeight) : engine::TextSize{};
}

// Copies the given area, or else the whole current target, into a new surface that the caller must
// free. Returns null if the size is empty or a step fails.
SDL_Surface* SdlDrawing::ReadSurface(const SDL_Rect* area) {
    SDL_RenderFlush(renderer_);
    int width = 0;
    int height = 0;
    if (area != nullptr) {
        width = area->w;
        height = area->h;
    } else if (SDL_GetRenderTarget(renderer_) != nullptr) {
        SDL_QueryTexture(SDL_GetRenderTarget(renderer_), nullptr, nullptr, &width, &height);
    } else {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return nullptr;
    if (SDL_RenderReadPixels(renderer_, area, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                             surface->pitch) != 0) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

bool SdlDrawing::WritePng(SDL_Surface* surface, const std::filesystem::path& file) {
    if (surface == nullptr) {
        engine::Log::Error("Cannot write \"" + file.string() + "\": no frame to save");
        return false;
    }
    std::string png;
    if (!EncodePng(surface, png)) {
        engine::Log::Error("Cannot write \"" + file.string() + "\": " + IMG_GetError());
        return false;
    }
    std::string error;
    if (!WriteImageFile(file, png, error)) {
        engine::Log::Error("Cannot write \"" + file.string() + "\": " + error);
        return false;
    }
    return true;
}

bool SdlDrawing::EncodePng(SDL_Surface* surface, std::string& png) {
    // Into memory first: SDL_image's own file writing does not check the last writes and the
    // close, so a full disk left an empty picture behind and said nothing.
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) return false;
    png.clear();
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &png;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        // Only asked where it is: the encoder writes straight through.
        const auto size =
            static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
        return whence == RW_SEEK_END || (whence == RW_SEEK_CUR && offset == 0) ||
                       (whence == RW_SEEK_SET && offset == size)
                   ? size
                   : -1;
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t {
        return 0;
    };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return IMG_SavePNG_RW(surface, stream, 1) == 0 && !png.empty();
}

bool SdlDrawing::WriteImageFile(const std::filesystem::path& file, std::string_view bytes,
                                std::string& error) {
    // Written whole or not at all, never an empty or half picture; and never over something
    // that is not a file (the rename would replace a device).
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = engine::AtomicFile::WhatItIs(info.st_mode);
        return false;
    }
    // The folder is the caller's to make.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (::stat(folder.c_str(), &info) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = std::strerror(ENOTDIR);
        return false;
    }
    std::string why;
    if (!engine::AtomicFile::Write(file, bytes, {}, why, false)) {
        const std::size_t colon = why.rfind(": ");
        error = colon == std::string::npos ? why : why.substr(colon + 2);
        return false;
    }
    return true;
}

}  // namespace platform
