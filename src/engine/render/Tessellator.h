#pragma once
// Turns outlines in device pixels into triangles with a one-pixel feathered alpha rim, which is
// how shapes come out smooth on a renderer that has no anti-aliasing of its own. Also builds the
// outlines of the basic shapes and offsets, clips and triangulates them.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/DrawItem.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/Paint.h"

namespace engine {

class Tessellator {
public:
    // Width of the soft edge in pixels: half inside the outline, half outside.
    static constexpr float kFeather = 1.0f;
    // Corners sharper than this stretch the rim no further (as a share of its width).
    static constexpr float kMiterLimit = 4.0f;

    // A filled outline (either winding) with a feathered rim: the inner rim vertices carry the
    // paint, the outer ones the same colour fully transparent. `triangles` index the outline;
    // empty means the outline is convex and is filled as a strip. Fewer than 3 points: nothing.
    static void Fill(GeometryBatch& batch, std::span<const Vector2> outline, const Paint& paint,
                     std::span<const uint32_t> triangles = {});
    // A soft band along the outline from distance d0 to d1 (positive is outwards), coloured c0
    // at d0 and c1 at d1: glows and shadows. No interior.
    static void Ring(GeometryBatch& batch, std::span<const Vector2> outline, float d0, Color c0,
                     float d1, Color c1);
    // A fan from `centre` (its colour) out to the outline (edgeColor): a radial glow.
    static void Radial(GeometryBatch& batch, Vector2 centre, Color centreColor,
                       std::span<const Vector2> outline, Color edgeColor);
    // An axis-aligned rectangle with hard edges, for backgrounds that meet the view's border.
    static void Rect(GeometryBatch& batch, float x, float y, float width, float height, Color c);

    // Outlines of the local shapes, centred on the local origin, mapped to device pixels; the
    // number of points follows the size on screen so curves stay round without waste.
    static void RoundedRect(std::vector<Vector2>& out, Vector2 size, float radius,
                            const Placement& toDevice);
    static void Ellipse(std::vector<Vector2>& out, Vector2 size, const Placement& toDevice);
    static int ArcSegments(float radiusPixels, float turns);

    // Every point moved along its mitred outward normal (negative shrinks).
    static void Offset(std::span<const Vector2> in, float distance, std::vector<Vector2>& out);
    // The part of the outline where dot(p - point, normal) <= 0.
    static void Clip(std::span<const Vector2> in, Vector2 point, Vector2 normal,
                     std::vector<Vector2>& out);

    static float SignedArea(std::span<const Vector2> outline);
    static bool IsConvex(std::span<const Vector2> outline);
    // Ear clipping of a simple polygon into `out` (cleared first). False when the polygon is
    // not simple; the triangles then still cover it as well as they can.
    static bool Triangulate(std::span<const Vector2> outline, std::vector<uint32_t>& out);

private:
    // Mitred outward offset directions, one per point, scaled so that an offset of 1 moves each
    // edge by 1.
    static void Normals(std::span<const Vector2> outline, std::vector<Vector2>& out);
};

}  // namespace engine
