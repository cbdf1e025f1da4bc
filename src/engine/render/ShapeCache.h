#pragma once
// Shapes drawn once and copied after: each look (shape, icon, style, size in pixels, colour and
// where it falls inside a pixel) is painted into a texture with its soft edges the first time it
// is drawn, and from then on copied as one textured quad, which a software rasteriser blends row
// by row and a GPU takes in one batch. Effects reuse the resting look's texture: the quad goes
// through the pose (scaled, turned, moved) and its colour modulates the texture.
//
//   ShapeCache::Sprite sprite;
//   if (cache.Find(backend, item, toDevice, yDown, sprite)) { ...queue sprite.texture... }

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/DrawItem.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ShapePainter.h"

namespace engine {

struct ShapeStyle;

class ShapeCache {
public:
    // Positions inside a pixel are told apart to this share of a pixel, cached or painted alike.
    // Quarters move a soft edge by at most an eighth of a pixel, which no eye sees, and keep a
    // look that slides or glides across the view to sixteen textures at most (sixteenths made
    // up to 256, a bake in nearly every frame of a slide).
    static constexpr int kSubpixelSteps = 4;
    // Larger shapes are painted every frame (the view's backdrop, full-screen dims).
    static constexpr int kMaxSide = 2048;
    static constexpr int64_t kMaxArea = 1 << 21;
    // Frames a texture may go unused before it is released, and the most pixels kept at once.
    static constexpr int kEvictAfterFrames = 300;
    static constexpr int64_t kMaxPixels = int64_t{1} << 24;

    // A look's texture placed for one draw: corners in device pixels (top-left, top-right,
    // bottom-right, bottom-left of the texture) and the colour that modulates it. A look whose
    // colour is only a multiplier (flat shapes) is baked white and coloured here.
    struct Sprite {
        TextureId texture = 0;
        Vector2 corners[4];
        Rgba8 modulate;
    };

    struct Stats {
        int textures = 0;
        int64_t pixels = 0;
        int64_t baked = 0;
        int64_t released = 0;
    };

    ShapeCache();

    // The placement with its origin moved to the nearest step inside a pixel; for a shape of
    // that size larger than kWholePixelArea, to the nearest whole pixel.
    static Placement Snapped(Placement toDevice, Vector2 size = {});
    // Beyond this many pixels a look (a dim, a vignette, a panel, a button) sits on whole
    // pixels: nobody sees a large soft edge a quarter pixel off, and a shake or a slide that
    // moves it then takes the same texture instead of baking a large one again for each
    // quarter (a shaded 530 x 115 bar sliding in took four bakes of over a millisecond).
    static constexpr float kWholePixelArea = 96 * 96;
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    // The sprite for a shape item at `toDevice` (see ShapePainter::Paint), painting its texture
    // now if it has none; false when the shape is not drawn this way (turned or sheared, too
    // large, nothing visible, or a backend without textures) and must be painted instead.
    bool Find(RenderBackend& backend, const DrawItem& item, const Placement& toDevice, bool yDown,
              Sprite& out);

    // Notes that the look's texture, if it has one, is still in use although not copied this
    // frame (it is in a backdrop copied whole); never bakes.
    void Keep(const DrawItem& item, const Placement& toDevice, bool yDown);

    // Ages the textures: call once per drawn frame.
    void EndFrame(RenderBackend& backend);
    // Releases every texture (before the backend goes, or when it changes).
    void Clear(RenderBackend& backend);
    // Drops every entry without releasing: the backend has gone, and its textures with it.
    void Forget();
    Stats GetStats() const;
    // Looks baked so far, and the pixels of the textures held now (cheap, unlike GetStats).
    int64_t BakedCount() const { return baked_; }
    int64_t PixelCount() const { return pixels_; }

private:
    struct Key {
        const ShapeStyle* style = nullptr;
        uint64_t polygon = 0;  // hash of the polygon's points
        int32_t width = 0;     // pixels, signed (a flip), in 1/64
        int32_t height = 0;
        int32_t radius = 0;  // corner radius in 1/64 pixels
        int32_t fill = 0;    // in 1/1024
        Rgba8 color;
        uint8_t shape = 0;
        uint8_t icon = 0;
        uint8_t yDown = 0;
        uint8_t phaseX = 0;
        uint8_t phaseY = 0;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        TextureId texture = 0;
        int offsetX = 0;  // the texture's top-left from the whole pixel the shape's origin is in
        int offsetY = 0;
        int width = 0;
        int height = 0;
        int64_t lastUsed = 0;
    };
    struct Placed {
        Key key;
        uint64_t hash = 0;
        int64_t baseX = 0;  // the whole pixel the origin falls in, at the key's phase
        int64_t baseY = 0;
        Placement bake;   // what the texture is painted with (a scaled copy's nearby size)
        float scale = 1;  // from the texture to the drawn size (scaled copies)
        Vector2 origin;   // where a scaled copy's origin lands, in device pixels
    };

    bool Place(const DrawItem& item, const Placement& toDevice, bool yDown, Placed& out) const;
    Entry* Bake(RenderBackend& backend, const DrawItem& item, const Placement& toDevice, bool yDown,
                const Placed& placed, TextureId& texture);
    void Release(RenderBackend& backend, Entry& entry);

    using Entries = std::unordered_map<uint64_t, Entry>;
    // A new look's entry, in a node kept from an evicted one where there is one (a map's node
    // is a malloc of its own).
    Entry& Insert(uint64_t hash);
    Entries entries_;
    std::vector<Entries::node_type> spare_;
    GeometryBatch scratch_;
    ShapePainter painter_;
    int64_t frame_ = 0;
    int64_t pixels_ = 0;
    int64_t baked_ = 0;
    int64_t released_ = 0;
};

}  // namespace engine
