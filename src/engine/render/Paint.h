#pragma once
// How a filled shape is coloured: one colour, or a straight blend between two points (a shade
// from top to bottom, a line fading along its length). Linear, so any triangulation of the
// shape reproduces it exactly.

#include <algorithm>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

struct Paint {
    Color from;
    Color to;
    Vector2 start;
    Vector2 end;

    static Paint Solid(Color c) { return {c, c, {}, {}}; }
    static Paint Linear(Vector2 a, Color ca, Vector2 b, Color cb) { return {ca, cb, a, b}; }

    Color At(Vector2 p) const {
        if (from == to) return from;
        const Vector2 d = end - start;
        const float length2 = d.SqrMagnitude();
        if (length2 <= 0) return from;
        const Vector2 r = p - start;
        const float t = std::clamp((r.x * d.x + r.y * d.y) / length2, 0.0f, 1.0f);
        return from + (to - from) * t;
    }
    Paint WithAlpha(float alpha) const {
        Paint p = *this;
        p.from.a *= alpha;
        p.to.a *= alpha;
        return p;
    }
};

}  // namespace engine
