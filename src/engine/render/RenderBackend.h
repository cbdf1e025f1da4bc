#pragma once
// What the frame renderer needs from a drawing backend: a pixel surface to clear, triangles with
// per-vertex colours, and text. The window and the offscreen surface both implement it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/DrawItem.h"

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// 8-bit straight-alpha colour, laid out as the backends' vertex colour.
struct Rgba8 {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    static Rgba8 From(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
    // 0..1 to a byte; anything else (NaN included) is clamped first.
    static uint8_t Channel(float v) {
        if (!(v > 0.0f)) return 0;
        if (v >= 1.0f) return 255;
        return static_cast<uint8_t>(v * 255.0f + 0.5f);
    }
    bool operator==(const Rgba8&) const = default;
};

// A triangle corner in device pixels (x right, y down from the top-left).
struct Vertex {
    Vector2 position;
    Rgba8 color;
};

// A corner of a textured triangle: device pixels, the colour that multiplies the texture, and
// the texture coordinates (0..1).
struct TexturedVertex {
    Vector2 position;
    Rgba8 color;
    Vector2 uv;
};

// A texture the backend made; 0 is none.
using TextureId = uint32_t;

struct TextDraw {
    std::string_view text;
    float pixelHeight = 16;  // height of a capital letter
    Color color;
    Vector2 position;  // middle of the capitals' height; left, centre or right by `align`
    TextAlign align = TextAlign::Center;
    float angle = 0;    // degrees clockwise on screen, about `position`
    float outline = 0;  // pixels of dark rim around the letters
    Color outlineColor{0, 0, 0, 0.5f};
};

struct TextSize {
    float width = 0;
    float height = 0;  // capital height of one line, plus the line gaps of more lines
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // What one frame covers, in real pixels (a HiDPI window reports more than its points).
    virtual PixelSize DrawableSize() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    // Limits what follows to the rectangle; null lifts the limit.
    virtual void SetClip(const PixelRect* clip) = 0;
    // Triangles: every three indices name three vertices.
    virtual void DrawGeometry(std::span<const Vertex> vertices,
                              std::span<const uint32_t> indices) = 0;
    virtual void DrawText(const TextDraw& text) = 0;

    // Textures, for the shapes drawn once and copied after. A backend without them returns 0
    // and the shapes are drawn as triangles every frame.
    //
    // Draws the triangles (positions in the texture's pixels) into a new texture of that size,
    // transparent where nothing is drawn, with straight (not premultiplied) alpha. Copies of
    // it blend by their alpha.
    virtual TextureId BakeTexture(PixelSize size, std::span<const Vertex> vertices,
                                  std::span<const uint32_t> indices) {
        (void)size, (void)vertices, (void)indices;
        return 0;
    }
    virtual void ReleaseTexture(TextureId texture) { (void)texture; }
    virtual void DrawTextured(TextureId texture, std::span<const TexturedVertex> vertices,
                              std::span<const uint32_t> indices) {
        (void)texture, (void)vertices, (void)indices;
    }

    // The backdrop: a picture of the whole drawable that the backend keeps, for the bottom of
    // frames that stays the same for many frames (all that lies under a result card's dim),
    // drawn once and copied whole after. BeginBackdrop clears it and sends what is drawn next
    // into it, until EndBackdrop copies it onto the frame; DrawBackdrop copies the kept one.
    // False when the backend keeps none: then everything is drawn into the frame as usual.
    virtual bool BeginBackdrop(Color clear) {
        (void)clear;
        return false;
    }
    virtual void EndBackdrop() {}
    virtual bool DrawBackdrop() { return false; }

    virtual TextSize MeasureText(std::string_view text, float pixelHeight) = 0;
    // Readies the text for drawing later, drawing nothing: true when that took a new layout
    // (false when it was ready, or the backend keeps nothing for text).
    virtual bool PrepareText(const TextDraw& text) {
        (void)text;
        return false;
    }
    // The frame is finished (and shown, for a window).
    virtual void EndFrame() = 0;

    // From the last finished frame. Outside the surface: transparent black.
    virtual Color ReadPixel(int x, int y) = 0;
    // Writes the last finished frame; false (with the error logged) when it cannot.
    virtual bool SavePng(const std::filesystem::path& file) = 0;

    // Expires when the backend goes: whoever keeps its texture ids beyond a frame can tell
    // whether they still have a backend to give them back to.
    std::weak_ptr<const void> Lifetime() const { return lifetime_; }

private:
    std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
};

}  // namespace engine
