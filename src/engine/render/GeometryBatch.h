#pragma once
// Triangles waiting to go to the backend in one call: consecutive shapes share one batch until a
// text (or the end of the frame) flushes it. Kept from frame to frame, so it stops allocating
// once it has grown to a busy frame's size.

#include <cstdint>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

struct GeometryBatch {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
    uint32_t Base() const { return static_cast<uint32_t>(vertices.size()); }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
};

}  // namespace engine
