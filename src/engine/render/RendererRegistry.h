#pragma once
// The renderers of one engine that are active and enabled right now, kept by their enable and
// disable calls (engine.Service<RendererRegistry>()). Removal swaps in the last entry, so the
// list is a set, not an order: the frame renderer orders by the hierarchy.

#include <vector>

namespace engine {

class Renderer;

class RendererRegistry {
public:
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    bool Contains(const Renderer& renderer) const;
    int Count() const { return static_cast<int>(renderers_.size()); }
    const std::vector<Renderer*>& Renderers() const { return renderers_; }

private:
    std::vector<Renderer*> renderers_;
};

}  // namespace engine
