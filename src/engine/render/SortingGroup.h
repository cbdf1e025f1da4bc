#pragma once
// Makes every renderer under its object sort as one unit, at the group's layer and order; the
// renderers' own orders then sort them inside the group.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/SortingLayers.h"

namespace engine {

class SortingGroup : public Component {
public:
    ENGINE_CLONEABLE(SortingGroup)

    int sortingLayer = SortingLayers::kDefault;
    int sortingOrder = 0;

    void SetSortingLayer(std::string_view name) { sortingLayer = SortingLayers::IdOf(name); }
    std::string_view SortingLayerName() const { return SortingLayers::NameOf(sortingLayer); }
};

}  // namespace engine
