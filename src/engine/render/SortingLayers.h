#pragma once
// The drawing order of the whole game: sorting layers drawn bottom to top, an order inside each.

#include <string>
#include <string_view>

namespace engine {

class SortingLayers {
public:
    static constexpr int kBackground = 0;
    static constexpr int kDefault = 1;
    static constexpr int kUI = 2;

    // "Background", "default", "UI"; an unknown name logs an error and gives "default".
    static int IdOf(std::string_view name);
    static std::string_view NameOf(int id);
};

}  // namespace engine
