/*
 * Keeps the registry of live renderers and answers where a renderer sorts and how it is placed.
 * Each renderer stores its own index in the registry's list, which makes adding, removing and
 * looking up constant-time. That index and the list must change together.
 */
#include "engine/render/Renderer.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RendererRegistry.h"
#include "engine/render/SortingGroup.h"

namespace engine {

void RendererRegistry::Add(Renderer& renderer) {
    if (renderer.registrySlot_ >= 0) return;
    renderer.registrySlot_ = static_cast<int>(renderers_.size());
    renderers_.push_back(&renderer);
}

void RendererRegistry::Remove(Renderer& renderer) {
    const int slot = renderer.registrySlot_;
    // The pointer comparison also rejects a slot number that belongs to another registry's list.
    if (slot < 0 || slot >= Count() || renderers_[slot] != &renderer) return;
    Renderer* last = renderers_.back();
    renderers_[slot] = last;
    last->registrySlot_ = slot;
    renderers_.pop_back();
    // Comes after the swap: when the renderer is itself the last entry, the line that moves `last`
    // has just written its slot again.
    renderer.registrySlot_ = -1;
}

bool RendererRegistry::Contains(const Renderer& renderer) const {
    const int slot = renderer.registrySlot_;
    return slot >= 0 && slot < Count() && renderers_[slot] == &renderer;
}

void Renderer::OnEnable() {
    Engine::Current().Service<RendererRegistry>().Add(*this);
}

void Renderer::OnDisable() {
    Engine::Current().Service<RendererRegistry>().Remove(*this);
}

SortingGroup* Renderer::Group() const {
    // Starts at the object itself; a disabled group is passed over and the search goes on upwards.
    for (const Transform* t = transform(); t != nullptr; t = t->Parent()) {
        if (auto* group = t->gameObject()->GetComponent<SortingGroup>();
            group && group->Enabled()) {
            return group;
        }
    }
    return nullptr;
}

Placement Renderer::PlacementOf(const Transform& transform) {
    const Vector3 position = transform.Position();
    const Vector3 scale = transform.LossyScale();
    const float radians = transform.Rotation() * std::numbers::pi_v<float> / 180.0f;
    const Vector2 x{std::cos(radians), std::sin(radians)};
    // The x axis turned a quarter counterclockwise: at 90 degrees x is (0, 1) and y is (-1, 0).
    const Vector2 y{-x.y, x.x};
    return {position.XY(), x * scale.x, y * scale.y};
}

}  // namespace engine
