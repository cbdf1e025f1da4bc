#pragma once
// The tile assets by resource path: the ground styles the levels paint with, each drawn by the
// game itself from a few colours and a mark.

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
    static constexpr std::string_view kOrangeGround = "Play/Tilemaps/OrangeGroundTile";
    static constexpr std::string_view kGreyGround = "Play/Tilemaps/GreyGroundTile";
    static constexpr std::string_view kTealGround = "Play/Tilemaps/TealGroundTile";
    static constexpr std::string_view kRedGround = "Play/Tilemaps/RedGroundTile";

    static constexpr std::array<std::string_view, 8> Paths() {
        return {kGreenGround,  kPinkGround, kBlueGround, kYellowGround,
                kOrangeGround, kGreyGround, kTealGround, kRedGround};
    }

    // The tile at that path, alive for the whole program, or null with an error logged when no
    // tile has that path.
    static const Tile* Load(std::string_view path);
};

}  // namespace engine
