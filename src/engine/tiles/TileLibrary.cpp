#include "engine/tiles/TileLibrary.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

Tile Ground(std::string name, Color fill, Color rim, Color highlight) {
    Tile tile;
    tile.name = std::move(name);
    tile.fill = fill;
    tile.rim = rim;
    tile.highlight = highlight;
    return tile;
}

struct Entry {
    std::string_view path;
    Tile tile;
};

const std::array<Entry, 4>& Entries() {
    static const std::array<Entry, 4> entries = {{
        {TileLibrary::kGreenGround,
         Ground("GreenGroundTile", Color::FromBytes(112, 201, 92), Color::FromBytes(58, 128, 54),
                Color::FromBytes(196, 240, 170, 150))},
        {TileLibrary::kPinkGround,
         Ground("PinkGroundTile", Color::FromBytes(242, 138, 178), Color::FromBytes(176, 74, 118),
                Color::FromBytes(255, 214, 230, 150))},
        {TileLibrary::kBlueGround,
         Ground("BlueGroundTile", Color::FromBytes(94, 170, 232), Color::FromBytes(44, 104, 166),
                Color::FromBytes(198, 228, 255, 150))},
        {TileLibrary::kYellowGround,
         Ground("YellowGroundTile", Color::FromBytes(246, 206, 82), Color::FromBytes(186, 140, 30),
                Color::FromBytes(255, 242, 190, 160))},
    }};
    return entries;
}

}  // namespace

const Tile* TileLibrary::Load(std::string_view path) {
    for (const Entry& entry : Entries()) {
        if (entry.path == path) return &entry.tile;
    }
    Log::Error("No tile at \"" + std::string(path) + "\"");
    return nullptr;
}

}  // namespace engine
