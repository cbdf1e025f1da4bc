#pragma once
// The naive drawings' disc: one triangle fan per circle or icon stand-in, as a first attempt
// without batching would draw it.

#include <SDL.h>

#include <cmath>

namespace bench {

inline void FillDisc(SDL_Renderer* renderer, float cx, float cy, float radius, SDL_Color color) {
    constexpr int kSegments = 24;
    SDL_Vertex vertices[kSegments + 1];
    int indices[kSegments * 3];
    vertices[0] = {{cx, cy}, color, {0, 0}};
    for (int i = 0; i < kSegments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kSegments;
        vertices[i + 1] = {{cx + std::cos(a) * radius, cy + std::sin(a) * radius}, color, {0, 0}};
        indices[i * 3] = 0;
        indices[i * 3 + 1] = 1 + i;
        indices[i * 3 + 2] = 1 + (i + 1) % kSegments;
    }
    SDL_RenderGeometry(renderer, nullptr, vertices, kSegments + 1, indices, kSegments * 3);
}

}  // namespace bench
