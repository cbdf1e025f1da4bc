#pragma once
// Base of everything that draws: it has a sorting layer and an order, and while active and
// enabled it hands its items to the frame's draw list. A SortingGroup on an ancestor makes the
// renderers under it sort as one unit.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingLayers.h"

namespace engine {

class SortingGroup;
class Transform;

class Renderer : public Component {
public:
    Renderer() = default;
    // A clone starts unregistered; it registers when it is enabled.
    Renderer(const Renderer& other)
        : Component(other), sortingLayer(other.sortingLayer), sortingOrder(other.sortingOrder) {}

    int sortingLayer = SortingLayers::kDefault;
    int sortingOrder = 0;

    void SetSortingLayer(std::string_view name) { sortingLayer = SortingLayers::IdOf(name); }
    std::string_view SortingLayerName() const { return SortingLayers::NameOf(sortingLayer); }

    // Adds this frame's items. `base` holds the layer and orders already resolved for this
    // renderer (its own, or its sorting group's); implementations copy it into each item.
    virtual void Draw(DrawList& list, const DrawItem& base) const = 0;

    // The nearest enabled sorting group above or on this object, if any.
    SortingGroup* Group() const;

    // The world frame of a transform as a drawing placement: position, rotation and scale.
    static Placement PlacementOf(const Transform& transform);

protected:
    // Derived renderers that override these must call them.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class FrameRenderer;
    friend class RendererRegistry;
    int registrySlot_ = -1;
    // How its first shape was drawn in the last frame drawn and in the one before: a look whose
    // scale or colour changes from frame to frame (a pop, a fade) is drawn from textures it
    // can share while it does, instead of baking one a frame.
    struct Drawn {
        int64_t frame = -2;
        float scale = 0;
        Color color;
    };
    Drawn drawn_;
    Drawn previous_;
};

}  // namespace engine
