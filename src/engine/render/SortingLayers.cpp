/*
 * Maps sorting layer names to ids and back, with the default layer as fallback both ways.
 */
#include "engine/render/SortingLayers.h"

#include "engine/core/Log.h"

namespace engine {

// Matching is exact, including case: "ui" is logged and gives the default layer.
int SortingLayers::IdOf(std::string_view name) {
    if (name == "Background") return kBackground;
    if (name == "default") return kDefault;
    if (name == "UI") return kUI;
    Log::Error("Unknown sorting layer \"" + std::string(name) + "\"");
    return kDefault;
}

std::string_view SortingLayers::NameOf(int id) {
    switch (id) {
        case kBackground:
            return "Background";
        case kUI:
            return "UI";
        default:
            return "default";
    }
}

}  // namespace engine
