/*
 * Builds closed outlines, reshapes them and turns them into coloured, indexed triangles appended
 * to a GeometryBatch. RoundedRect and Ellipse give points already in device pixels, Offset and
 * Clip derive new outlines, and Triangulate yields the index list Fill needs for a concave one.
 * Indices wrap, so the last point joins the first without being repeated. Fill, Ring and Offset
 * take their directions from Normals through one scratch vector per thread, whose contents last
 * only until the next of them runs there.
 */
#include "engine/render/Tessellator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

Vector2 Normalized(Vector2 v) {
    const float length = v.Magnitude();
    return length > 1e-12f ? v / length : Vector2{};
}

// Keeps r, g and b so that the rim fades in alpha alone; black at zero alpha would darken the edge
// as colours interpolate.
Color Transparent(Color c) {
    return {c.r, c.g, c.b, 0};
}

// Scratch space of the main loop, kept between calls so tessellating never allocates once warm.
std::vector<Vector2>& ScratchNormals() {
    static thread_local std::vector<Vector2> normals;
    return normals;
}

}  // namespace

// Shoelace sum, positive when the outline turns from +x towards +y. The unit square (0,0), (1,0),
// (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2 and gives 1; reversed it gives -1.
float Tessellator::SignedArea(std::span<const Vector2> outline) {
    const size_t n = outline.size();
    float twice = 0;
    for (size_t i = 0; i < n; ++i) twice += Cross(outline[i], outline[(i + 1) % n]);
    return twice * 0.5f;
}

bool Tessellator::IsConvex(std::span<const Vector2> outline) {
    const size_t n = outline.size();
    if (n < 3) return false;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = outline[i];
        const Vector2 b = outline[(i + 1) % n];
        const Vector2 c = outline[(i + 2) % n];
        const float turn = Cross(b - a, c - b);
        // Straight runs and repeated points have no turn to compare, so they neither set the sign
        // nor break it.
        if (std::fabs(turn) < 1e-6f) continue;
        const int s = turn > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

// Each result is the unit bisector of the two adjacent edge normals, divided by its cosine to
// either of them. At corner (1,0) of the unit square, normals (0,-1) and (1,0) give bisector
// (0.71,-0.71), cosine 0.71 and result (1,-1).
void Tessellator::Normals(std::span<const Vector2> outline, std::vector<Vector2>& out) {
    const size_t n = outline.size();
    out.resize(n);
    const float orientation = SignedArea(outline) >= 0 ? 1.0f : -1.0f;
    // Outward normal of the edge from point i to point i + 1; a zero-length edge borrows the
    // previous edge's, so repeated points do not break the rim.
    auto edgeNormal = [&](size_t i) {
        const Vector2 d = outline[(i + 1) % n] - outline[i];
        return Normalized(Vector2{d.y, -d.x} * orientation);
    };
    Vector2 previous{};
    // Point 0 needs the edge arriving at it, so the search runs backwards from the closing edge to
    // the nearest one with a length.
    for (size_t k = 0; k < n && previous == Vector2{}; ++k) previous = edgeNormal(n - 1 - k);
    for (size_t i = 0; i < n; ++i) {
        Vector2 next = edgeNormal(i);
        if (next == Vector2{}) next = previous;
        Vector2 miter = Normalized(previous + next);
        // Where the outline doubles back on itself the two normals cancel, so the next edge's
        // normal stands in.
        if (miter == Vector2{}) miter = next;
        const float along = Dot(miter, next);
        // At a cosine of 0.25 or less the stretch stays at 4, which keeps spikes short and avoids
        // dividing by nearly zero.
        const float scale = along > 1.0f / kMiterLimit ? 1.0f / along : kMiterLimit;
        out[i] = miter * scale;
        previous = next;
    }
}

// Lays down n inner vertices, then n outer ones, both in outline order, so the caller's triangle
// indices need only the inner base added. That base is read before the pushes because it must name
// this shape's first vertex.
void Tessellator::Fill(GeometryBatch& batch, std::span<const Vector2> outline, const Paint& paint,
                       std::span<const uint32_t> triangles) {
    const size_t n = outline.size();
    if (n < 3) return;
    std::vector<Vector2>& normals = ScratchNormals();
    Normals(outline, normals);
    const uint32_t inner = batch.Base();
    const uint32_t outer = inner + static_cast<uint32_t>(n);
    const float half = kFeather * 0.5f;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 p = outline[i] - normals[i] * half;
        batch.vertices.push_back({p, Rgba8::From(paint.At(p))});
    }
    for (size_t i = 0; i < n; ++i) {
        const Vector2 p = outline[i] + normals[i] * half;
        batch.vertices.push_back({p, Rgba8::From(Transparent(paint.At(p)))});
    }
    if (triangles.empty()) {
        // A zig-zag strip from the leftmost point: short, fat triangles instead of a fan's long
        // slivers, which software rasterisers pay for by their bounding boxes.
        uint32_t start = 0;
        for (uint32_t i = 1; i < n; ++i) {
            if (outline[i].x < outline[start].x) start = i;
        }
        const uint32_t count = static_cast<uint32_t>(n);
        uint32_t a = start;
        uint32_t b = (start + 1) % count;
        uint32_t forward = b;
        uint32_t backward = start;
        // The two ends advance in turn, backward first, each new point forming a triangle with the
        // previous two. Six points starting at 0 give (0,1,5), (1,5,2), (5,2,4), (2,4,3): n - 2
        // triangles of alternating winding.
        for (uint32_t made = 0; made + 2 < count; ++made) {
            uint32_t c;
            if (made % 2 == 0) {
                backward = (backward + count - 1) % count;
                c = backward;
            } else {
                forward = (forward + 1) % count;
                c = forward;
            }
            batch.Triangle(inner + a, inner + b, inner + c);
            a = b;
            b = c;
        }
    } else {
        for (uint32_t index : triangles) batch.indices.push_back(inner + index);
    }
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t j = (i + 1) % static_cast<uint32_t>(n);
        batch.Triangle(inner + i, outer + i, outer + j);
        batch.Triangle(inner + i, outer + j, inner + j);
    }
}

// Same two-loop layout as Fill: the d0 loop comes first, and each point's partner on the d1 loop
// lies `count` vertices later.
void Tessellator::Ring(GeometryBatch& batch, std::span<const Vector2> outline, float d0, Color c0,
                       float d1, Color c1) {
    const size_t n = outline.size();
    if (n < 3) return;
    std::vector<Vector2>& normals = ScratchNormals();
    Normals(outline, normals);
    const uint32_t first = batch.Base();
    const Rgba8 a = Rgba8::From(c0);
    const Rgba8 b = Rgba8::From(c1);
    for (size_t i = 0; i < n; ++i) batch.vertices.push_back({outline[i] + normals[i] * d0, a});
    for (size_t i = 0; i < n; ++i) batch.vertices.push_back({outline[i] + normals[i] * d1, b});
    const uint32_t count = static_cast<uint32_t>(n);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t j = (i + 1) % count;
        batch.Triangle(first + i, first + count + i, first + count + j);
        batch.Triangle(first + i, first + count + j, first + j);
    }
}

// The centre takes index `first` and the outline starts at first + 1, so only the rim part wraps:
// with four points the last triangle is (first, first + 4, first + 1). Triangles overlap unless
// the whole outline is visible from the centre.
void Tessellator::Radial(GeometryBatch& batch, Vector2 centre, Color centreColor,
                         std::span<const Vector2> outline, Color edgeColor) {
    const size_t n = outline.size();
    if (n < 3) return;
    const uint32_t first = batch.Base();
    batch.vertices.push_back({centre, Rgba8::From(centreColor)});
    const Rgba8 edge = Rgba8::From(edgeColor);
    for (const Vector2& p : outline) batch.vertices.push_back({p, edge});
    const uint32_t count = static_cast<uint32_t>(n);
    for (uint32_t i = 0; i < count; ++i) {
        batch.Triangle(first, first + 1 + i, first + 1 + (i + 1) % count);
    }
}

void Tessellator::Rect(GeometryBatch& batch, float x, float y, float width, float height, Color c) {
    const uint32_t first = batch.Base();
    const Rgba8 color = Rgba8::From(c);
    batch.vertices.push_back({{x, y}, color});
    batch.vertices.push_back({{x + width, y}, color});
    batch.vertices.push_back({{x + width, y + height}, color});
    batch.vertices.push_back({{x, y + height}, color});
    batch.Triangle(first, first + 1, first + 2);
    batch.Triangle(first, first + 2, first + 3);
}

// The count is held between 2 and 32 for a quarter turn, 8 and 128 for a full one. The negated
// radius test also sends NaN to the small-size branch.
int Tessellator::ArcSegments(float radiusPixels, float turns) {
    const float fewest = std::max(1.0f, std::floor(turns * 8));
    const float most = std::max(fewest, std::ceil(128 * turns));
    // Chords short enough that no point of the true curve is more than a fifth of a pixel off:
    // under the one-pixel feather that is invisible.
    if (!(radiusPixels > 0.5f)) return static_cast<int>(std::max(1.0f, std::ceil(turns * 4)));
    // A chord c on radius r strays c * c / (8r) from the arc; this solves for c at 0.2 pixel.
    // Radius 50 gives a chord of 8.9, so a full turn of 314 pixels needs 35.1, rounded up to 36
    // segments.
    const float chord = std::sqrt(8.0f * radiusPixels * 0.2f);
    const float segments = 2 * kPi * radiusPixels * turns / chord;
    // Clamped as a float first: a huge or broken size must not overflow the cast.
    return static_cast<int>(std::clamp(std::ceil(segments), fewest, most));
}

void Tessellator::RoundedRect(std::vector<Vector2>& out, Vector2 size, float radius,
                              const Placement& toDevice) {
    out.clear();
    const float hx = std::fabs(size.x) * 0.5f;
    const float hy = std::fabs(size.y) * 0.5f;
    // A radius beyond half the shorter side is cut to it: size 4 by 2 with radius 5 gets r = 1, a
    // pill.
    const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
    const float pixelsPerUnit = std::max(toDevice.axisX.Magnitude(), toDevice.axisY.Magnitude());
    // Rounding under a quarter pixel would not show, so four corners do, in the same winding as
    // the rounded path.
    if (r * pixelsPerUnit < 0.25f) {
        out.push_back(toDevice.Apply({-hx, -hy}));
        out.push_back(toDevice.Apply({hx, -hy}));
        out.push_back(toDevice.Apply({hx, hy}));
        out.push_back(toDevice.Apply({-hx, hy}));
        return;
    }
    const int segments = ArcSegments(r * pixelsPerUnit, 0.25f);
    // Corners in turn order, starting with the bottom-right one, each swept a quarter turn.
    const Vector2 centres[4] = {
        {hx - r, -hy + r}, {hx - r, hy - r}, {-hx + r, hy - r}, {-hx + r, -hy + r}};
    Vector2 last{};
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -0.5f * kPi + 0.5f * kPi * static_cast<float>(corner);
        // Both ends of the arc are included, because each straight side is just the gap between
        // one corner's last point and the next one's first.
        for (int i = 0; i <= segments; ++i) {
            const float angle = start + 0.5f * kPi * static_cast<float>(i) / segments;
            const Vector2 local = centres[corner] + Vector2{std::cos(angle), std::sin(angle)} * r;
            // A side of zero length (a pill, a circle) would repeat the corner's end point.
            if (!out.empty() && (local - last).SqrMagnitude() < 1e-10f) continue;
            out.push_back(toDevice.Apply(local));
            last = local;
        }
    }
    // The loop compares only successive points; when the side between the last and first corners
    // has no length, the final point lands on the first and is dropped here.
    if (out.size() > 1 && (out.front() - out.back()).SqrMagnitude() < 1e-6f) out.pop_back();
}

void Tessellator::Ellipse(std::vector<Vector2>& out, Vector2 size, const Placement& toDevice) {
    out.clear();
    const Vector2 radii{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    const float radiusPixels =
        std::max(radii.x * toDevice.axisX.Magnitude(), radii.y * toDevice.axisY.Magnitude());
    // The larger on-screen radius sets the count, and the floor of 8 keeps even a tiny ellipse
    // from becoming a square.
    const int segments = std::max(8, ArcSegments(radiusPixels, 1.0f));
    for (int i = 0; i < segments; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(toDevice.Apply({std::cos(angle) * radii.x, std::sin(angle) * radii.y}));
    }
}

// `in` must not view `out`, which is cleared before the points are read.
void Tessellator::Offset(std::span<const Vector2> in, float distance, std::vector<Vector2>& out) {
    out.clear();
    if (in.size() < 3) {
        out.assign(in.begin(), in.end());
        return;
    }
    std::vector<Vector2>& normals = ScratchNormals();
    Normals(in, normals);
    for (size_t i = 0; i < in.size(); ++i) out.push_back(in[i] + normals[i] * distance);
}

// Only the sign and ratio of the distances matter, so `normal` need not have unit length. A
// concave outline cut into several parts stays one loop, joined along the line. `in` must not view
// `out`.
void Tessellator::Clip(std::span<const Vector2> in, Vector2 point, Vector2 normal,
                       std::vector<Vector2>& out) {
    out.clear();
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = in[i];
        const Vector2 b = in[(i + 1) % n];
        const float da = Dot(a - point, normal);
        const float db = Dot(b - point, normal);
        if (da <= 0) out.push_back(a);
        // Strict on both sides: a point exactly on the line is already kept by the test above and
        // would otherwise appear twice.
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            // With da = -1 and db = 3, t is 0.25: the crossing lies a quarter of the way from a to
            // b.
            const float t = da / (da - db);
            out.push_back(a + (b - a) * t);
        }
    }
    if (out.size() < 3) out.clear();
}

// Cuts corners off a ring of remaining point indices, one triangle per cut, until three are left:
// five points give two cuts plus the last triangle, nine indices in all. `guard` counts failed
// candidates since the last cut.
bool Tessellator::Triangulate(std::span<const Vector2> outline, std::vector<uint32_t>& out) {
    out.clear();
    const size_t n = outline.size();
    if (n < 3) return false;
    static thread_local std::vector<uint32_t> ring;
    ring.resize(n);
    for (size_t i = 0; i < n; ++i) ring[i] = static_cast<uint32_t>(i);
    const float orientation = SignedArea(outline) >= 0 ? 1.0f : -1.0f;
    // A point on the candidate's edge blocks it too: cutting there would pinch the rest of the
    // outline into two pieces that touch.
    auto inside = [&](Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
        const float d1 = Cross(b - a, p - a) * orientation;
        const float d2 = Cross(c - b, p - b) * orientation;
        const float d3 = Cross(a - c, p - c) * orientation;
        return d1 >= 0 && d2 >= 0 && d3 >= 0;
    };
    bool simple = true;
    size_t guard = 0;
    size_t i = 0;
    while (ring.size() > 3) {
        const size_t count = ring.size();
        const uint32_t ia = ring[(i + count - 1) % count];
        const uint32_t ib = ring[i % count];
        const uint32_t ic = ring[(i + 1) % count];
        const Vector2 a = outline[ia];
        const Vector2 b = outline[ib];
        const Vector2 c = outline[ic];
        // Zero passes too, so collinear and repeated points can leave the ring as flat triangles.
        bool ear = Cross(b - a, c - b) * orientation >= 0;
        for (size_t k = 0; ear && k < count; ++k) {
            const uint32_t ip = ring[k];
            if (ip == ia || ip == ib || ip == ic) continue;
            const Vector2 p = outline[ip];
            // A different index at the same position as a corner must not block the cut, since the
            // edge-inclusive test would count it as inside.
            if (p == a || p == b || p == c) continue;
            if (inside(p, a, b, c)) ear = false;
        }
        // A full round without an ear means the outline crosses itself: cut anyway, so the
        // shape still gets drawn and the loop ends.
        if (!ear && guard >= count) {
            ear = true;
            simple = false;
        }
        if (ear) {
            out.push_back(ia);
            out.push_back(ib);
            out.push_back(ic);
            // Removing the tip leaves i on the point that followed it, which is tried next.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % count));
            guard = 0;
            if (i >= ring.size()) i = 0;
        } else {
            ++guard;
            i = (i + 1) % count;
        }
    }
    out.push_back(ring[0]);
    out.push_back(ring[1]);
    out.push_back(ring[2]);
    return simple;
}

}  // namespace engine
