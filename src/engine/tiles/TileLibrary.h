#pragma once
// The tile assets by resource path: the four ground styles the levels paint with.

#include <array>
#include <string_view>

#include "engine/tiles/Tile.h"

namespace engine {

class TileLibrary {
public:
    static constexpr std::string_view kGreenGround = "Play/Tilemaps/GreenGroundTile";
    static constexpr std::string_view kPinkGround = "Play/Tilemaps/PinkGroundTile";
    static constexpr std::string_view kBlueGround = "Play/Tilemaps/BlueGroundTile";
    static constexpr std::string_view kYellowGround = "Play/Tilemaps/YellowGroundTile";

    static constexpr std::array<std::string_view, 4> Paths() {
        return {kGreenGround, kPinkGround, kBlueGround, kYellowGround};
    }

    // The tile at that path, alive for the whole program, or null with an error logged when no
    // tile has that path.
    static const Tile* Load(std::string_view path);
};

}  // namespace engine
