/*
 * Holds the fixed table of ground tiles and looks them up by resource path. The table is built on
 * the first lookup and stays unchanged afterwards, so the pointers handed out remain valid and the
 * same path gives the same pointer. Tilemap relies on that identity: it compares tile pointers to
 * decide whether painting a cell changes anything.
 */
#include "engine/tiles/TileLibrary.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Corner radius, rim width and inset keep the defaults from Tile, so the grounds share one shape
// and differ in colours and mark.
Tile Ground(std::string name, Color fill, Color rim, Color highlight,
            TileMark mark = TileMark::None, Color markColor = {}) {
    Tile tile;
    tile.mark = mark;
    tile.markColor = markColor;
    tile.name = std::move(name);
    tile.fill = fill;
    tile.rim = rim;
    tile.highlight = highlight;
    return tile;
}

// The path is a view that owns no text; here it refers to string constants that last as long as
// the program.
struct Entry {
    std::string_view path;
    Tile tile;
};

const std::array<Entry, 8>& Entries() {
    // A new ground needs a path constant, a row here and a place in Paths(), with both array sizes
    // raised. A size larger than the number of rows would still compile and leave an entry with an
    // empty path.
    static const std::array<Entry, 8> entries = {{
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
        // Layered sandstone.
        {TileLibrary::kOrangeGround,
         Ground("OrangeGroundTile", Color::FromBytes(226, 136, 72), Color::FromBytes(150, 74, 36),
                Color::FromBytes(255, 206, 160, 150), TileMark::Strata,
                Color::FromBytes(176, 92, 46, 200))},
        // Riveted iron plates.
        {TileLibrary::kGreyGround,
         Ground("GreyGroundTile", Color::FromBytes(138, 150, 168), Color::FromBytes(74, 82, 98),
                Color::FromBytes(214, 224, 238, 150), TileMark::Rivets,
                Color::FromBytes(84, 92, 108, 230))},
        // Lagoon stones washed smooth.
        {TileLibrary::kTealGround,
         Ground("TealGroundTile", Color::FromBytes(64, 190, 172), Color::FromBytes(26, 116, 110),
                Color::FromBytes(190, 246, 232, 150), TileMark::Pebbles,
                Color::FromBytes(150, 232, 214, 170))},
        // Cooling basalt with embers in its cracks.
        {TileLibrary::kRedGround,
         Ground("RedGroundTile", Color::FromBytes(116, 58, 62), Color::FromBytes(62, 28, 34),
                Color::FromBytes(196, 120, 110, 140), TileMark::Cracks,
                Color::FromBytes(255, 150, 54, 235))},
    }};
    return entries;
}

}  // namespace

const Tile* TileLibrary::Load(std::string_view path) {
    // A linear search is enough for eight entries; the match must be exact, including case.
    for (const Entry& entry : Entries()) {
        if (entry.path == path) return &entry.tile;
    }
    Log::Error("No tile at \"" + std::string(path) + "\"");
    return nullptr;
}

}  // namespace engine
