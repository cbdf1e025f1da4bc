/*
 * Holds the program's one table of layer names and turns names into indices and masks. A name's
 * slot in the table is its layer index, and names are added but never changed or removed, so an
 * index once handed out stays good. Layers have to be named before masks are built from them,
 * since GetMask leaves out a name it cannot find.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Layer names are project settings: one table for the whole program, like the sorting layers.
std::array<std::string, LayerMask::kMaxLayers>& Names() {
    // Built at the first call, with slot 0 already taken, so AddLayer hands out 1 at the earliest.
    static std::array<std::string, LayerMask::kMaxLayers> names = [] {
        std::array<std::string, LayerMask::kMaxLayers> built;
        built[LayerMask::kDefault] = "Default";
        return built;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Free slots hold empty strings, so an empty name would match the first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kMaxLayers; ++i) {
        if (names[i] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kMaxLayers) return {};
    return Names()[layer];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Error("No physics layer is named \"" + std::string(name) + "\"");
            continue;
        }
        // Layers 0 and 3 give 1 | 8 = 9; the unsigned 1 lets layer 31 use the top bit.
        mask.value |= 1u << layer;
    }
    return mask;
}

int LayerMask::AddLayer(std::string_view name) {
    if (name.empty()) {
        Log::Error("A physics layer needs a name");
        return -1;
    }
    if (const int existing = NameToLayer(name); existing >= 0) return existing;
    auto& names = Names();
    for (int i = 0; i < kMaxLayers; ++i) {
        if (names[i].empty()) {
            names[i] = std::string(name);
            return i;
        }
    }
    Log::Error("No free physics layer for \"" + std::string(name) + "\"");
    return -1;
}

void LayerMask::NameLayer(int layer, std::string_view name) {
    auto& names = Names();
    if (layer < 0 || layer >= kMaxLayers || name.empty()) {
        Log::Error("A physics layer needs a name and an index below " + std::to_string(kMaxLayers));
        return;
    }
    // Has to come before the next test, which would refuse the repeat because both slot and name
    // are taken.
    if (names[layer] == name) return;
    if (!names[layer].empty() || NameToLayer(name) >= 0) {
        Log::Error("Physics layer " + std::to_string(layer) + " cannot be named \"" +
                   std::string(name) + "\": the slot or the name is taken");
        return;
    }
    names[layer] = std::string(name);
}

}  // namespace engine
