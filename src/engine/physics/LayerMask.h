#pragma once
// The physics layers by name and the masks that queries filter by. GameObject::layer holds a
// layer's index; a mask has one bit per layer. Layer 0 is "Default"; the game names the rest.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    static constexpr int kMaxLayers = 32;

    // The layer every object starts on.
    static constexpr int kDefault = 0;

    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kMaxLayers && ((value >> layer) & 1u) != 0;
    }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
    constexpr LayerMask operator~() const { return LayerMask(~value); }
    constexpr bool operator==(const LayerMask&) const = default;

    static constexpr LayerMask Everything() { return LayerMask(~0u); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    // The mask of one layer index; an index out of range gives nothing.
    static constexpr LayerMask OfLayer(int layer) {
        return layer >= 0 && layer < kMaxLayers ? LayerMask(1u << layer) : LayerMask();
    }

    // The index of a named layer, or -1 if no layer has that name.
    static int NameToLayer(std::string_view name);
    // The layer's name, or "" for an index without one.
    static std::string LayerToName(int layer);
    // The mask of the named layers. A name that is no layer logs an error and adds nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    // Names a new layer in the first free slot and returns its index; a name already taken gives
    // its index. An empty name, or no free slot, logs an error and gives -1.
    static int AddLayer(std::string_view name);
    // Names the layer at that index, for a game whose layers sit at fixed indices. Naming it as
    // it is named already does nothing; an index out of range, an empty name, a slot named
    // otherwise or a name another layer has logs an error and changes nothing.
    static void NameLayer(int layer, std::string_view name);
};

}  // namespace engine
