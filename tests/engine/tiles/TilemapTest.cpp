/*
 * Checks the cell-to-world mapping, the storage and the drawing of tile maps against a real
 * engine. Cells are 1.28 units wide, so expected positions are the grid's position plus the cell
 * number times 1.28. The fixture hangs a map under a grid; tests move the grid, paint cells and
 * then read them back through the map or through the items the renderer puts in a draw list.
 * Painted order ties the last two together: the index given to TileAt is also the order in which
 * tiles are drawn.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/tiles/Grid.h"
#include "engine/tiles/Tile.h"
#include "engine/tiles/TileLibrary.h"
#include "engine/tiles/Tilemap.h"
#include "engine/tiles/TilemapRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;
using Cells = std::vector<Vector3Int>;

class TilemapTest : public EngineTest {
protected:
    // Initialisers run in declaration order, after the EngineTest base is built. The grid object
    // must stay first, because the map's object is created as a child of its transform and takes
    // its cell layout from there.
    GameObject* gridObject = MakeObject("Grid");
    Grid* grid = gridObject->AddComponent<Grid>();
    GameObject* mapObject = MakeObject("PlayTilemap", gridObject->transform());
    Tilemap* map = mapObject->AddComponent<Tilemap>();
    const Tile* green = TileLibrary::Load(TileLibrary::kGreenGround);
    const Tile* pink = TileLibrary::Load(TileLibrary::kPinkGround);
};

TEST_F(TilemapTest, CellsConvertToCornersAndBackRelativeToTheGrid) {
    // An offset on both axes shows that the grid's position is added one way and taken off the
    // other. Cell (-3, -2) has its corner at -0.5 - 3.84 = -4.34 and 2 - 2.56 = -0.56.
    gridObject->transform()->SetPosition({-0.5f, 2, 0});
    struct Case {
        Vector3Int cell;
        Vector3 corner;
    };
    for (const Case& c :
         {Case{{0, 0, 0}, {-0.5f, 2, 0}}, Case{{-1, 0, 0}, {-1.78f, 2, 0}},
          Case{{-3, -2, 0}, {-4.34f, -0.56f, 0}}, Case{{4, -1, 0}, {4.62f, 0.72f, 0}},
          Case{{-4, 7, 0}, {-5.62f, 10.96f, 0}}}) {
        const Vector3 corner = grid->CellToWorld(c.cell);
        EXPECT_NEAR(corner.x, c.corner.x, 1e-5) << c.cell.x << "," << c.cell.y;
        EXPECT_NEAR(corner.y, c.corner.y, 1e-5) << c.cell.x << "," << c.cell.y;
        // Every point of the cell floors back to it: corner, centre, just inside the far edges.
        for (Vector3 inside :
             {corner, corner + Vector3(0.64f, 0.64f, 0), corner + Vector3(1.279f, 1.279f, 0),
              corner + Vector3(0.001f, 1.27f, 0)}) {
            EXPECT_EQ(grid->WorldToCell(inside), c.cell) << inside.x << "," << inside.y;
        }
        // A hair below and left of the corner belongs to the diagonal neighbour. This needs
        // flooring: truncating toward zero would put -0.001 / 1.28 in cell 0 instead of -1.
        EXPECT_EQ(grid->WorldToCell(corner - Vector3(0.001f, 0.001f, 0)),
                  c.cell - Vector3Int(1, 1, 0));
        const Vector3 centre = grid->GetCellCenterWorld(c.cell);
        EXPECT_NEAR(centre.x, c.corner.x + 0.64f, 1e-5);
        EXPECT_NEAR(centre.y, c.corner.y + 0.64f, 1e-5);
    }
    // Corners of cells far from the origin still map back to their own cells.
    for (int x = -60; x <= 60; ++x) {
        for (int y = -60; y <= 60; y += 7) {
            // A corner lies exactly on a cell boundary, so a tiny float error in multiplying and
            // dividing by 1.28 could drop it into the cell before. The sweep covers both signs,
            // and the assert stops at the first miss.
            ASSERT_EQ(grid->WorldToCell(grid->CellToWorld({x, y, 0})), Vector3Int(x, y, 0))
                << x << "," << y;
        }
    }
    // The tile map uses its parent grid.
    EXPECT_EQ(map->CellToWorld({-3, -2, 0}), grid->CellToWorld({-3, -2, 0}));
    // Relative to the grid the point is (-3.5, -2.3); divided by 1.28 that is about (-2.73,
    // -1.80), which floors to (-3, -2).
    EXPECT_EQ(map->WorldToCell({-4.0f, -0.3f, 0}), Vector3Int(-3, -2, 0));
}

TEST_F(TilemapTest, TilesAreSetReplacedAndClearedWithChangesCountedOnlyWhenReal) {
    EXPECT_EQ(map->ChangeCount(), 0u);
    map->SetTile({2, 0, 0}, green);
    map->SetTile({-1, 1, 0}, green);
    map->SetTile({0, 0, 0}, green);
    map->SetTile({0, 0, 1}, pink);  // a different cell: the third integer counts
    EXPECT_EQ(map->ChangeCount(), 4u);
    // The order does not depend on when cells were painted: y decides first, then x, then z. So
    // (-1, 1, 0) comes last despite its smaller x, and (0, 0, 1) precedes (2, 0, 0).
    EXPECT_EQ(map->PaintedCells(), (Cells{{0, 0, 0}, {0, 0, 1}, {2, 0, 0}, {-1, 1, 0}}));
    EXPECT_EQ(map->GetTile({0, 0, 1}), pink);
    EXPECT_TRUE(map->HasTile({-1, 1, 0}));
    EXPECT_FALSE(map->HasTile({-1, 1, 1}));
    EXPECT_EQ(map->GetTile({5, 5, 0}), nullptr);

    // Painting what is already there changes nothing.
    map->SetTile({2, 0, 0}, green);
    map->ClearTile({9, 9, 0});
    EXPECT_EQ(map->ChangeCount(), 4u);
    map->SetTile({2, 0, 0}, pink);
    EXPECT_EQ(map->ChangeCount(), 5u);
    EXPECT_EQ(map->TileAt(2), pink);

    map->ClearTile({0, 0, 1});
    // Setting a null tile erases the cell and counts as one change, just like ClearTile, which
    // takes the count from 5 to 7 over these two lines.
    map->SetTile({-1, 1, 0}, nullptr);
    EXPECT_EQ(map->PaintedCells(), (Cells{{0, 0, 0}, {2, 0, 0}}));
    EXPECT_EQ(map->ChangeCount(), 7u);
    // Clearing everything is one change however many tiles go, here two, and clearing an empty map
    // is none: 7 becomes 8 and stays there.
    map->ClearAllTiles();
    map->ClearAllTiles();
    EXPECT_EQ(map->TileCount(), 0);
    EXPECT_EQ(map->ChangeCount(), 8u);
}

TEST_F(TilemapTest, TheGroundTilesLoadByPathAndAnUnknownPathGivesNone) {
    std::set<const Tile*> tiles;
    for (std::string_view path : TileLibrary::Paths()) {
        const Tile* tile = TileLibrary::Load(path);
        ASSERT_NE(tile, nullptr) << path;
        // Loading a path again must give the same pointer, since the map tests compare tiles by
        // address.
        EXPECT_EQ(TileLibrary::Load(path), tile);
        // A rim darker than the fill.
        EXPECT_LT(tile->rim.r + tile->rim.g + tile->rim.b,
                  tile->fill.r + tile->fill.g + tile->fill.b);
        tiles.insert(tile);
    }
    // Equal sizes prove that no two listed paths share a tile.
    EXPECT_EQ(tiles.size(), TileLibrary::Paths().size());
    EXPECT_EQ(TileLibrary::Load("Play/Tilemaps/GreenGroundTile")->name, "GreenGroundTile");

    LogCapture log;
    // Paths match exactly: a different case or an added file extension is a miss, which returns
    // null and logs the path as it was given.
    for (const char* path : {"Play/Tilemaps/PurpleGroundTile", "play/tilemaps/greengroundtile", "",
                             "Play/Tilemaps/GreenGroundTile.asset"}) {
        EXPECT_EQ(TileLibrary::Load(path), nullptr) << path;
        EXPECT_TRUE(log.ContainsError("No tile at \"" + std::string(path) + "\"")) << path;
    }
    // Painting none clears instead of storing a hole.
    map->SetTile({0, 0, 0}, TileLibrary::Load("Play/Tilemaps/Missing"));
    EXPECT_EQ(map->TileCount(), 0);
}

TEST_F(TilemapTest, TheRendererDrawsInsetRoundedTilesTimesTheTint) {
    auto* renderer = mapObject->AddComponent<TilemapRenderer>();
    gridObject->transform()->SetPosition({-1.28f, 0, 0});
    map->SetTile({0, 0, 0}, green);
    map->SetTile({3, -2, 0}, pink);
    DrawItem base;
    // Order and group order get different non-zero values, so a renderer that swapped or dropped
    // them would fail the checks below.
    base.layer = 0;
    base.order = 7;
    base.orderInGroup = 2;
    DrawList list;

    const Color tint(1, 0.5f, 0.5f, 0.8f);
    map->color = tint;
    renderer->Draw(list, base);
    // An assert, because the loop derives a tile index from each item index and would read past
    // the painted tiles if there were too many items.
    ASSERT_EQ(list.Items().size(), 2u * TilemapRenderer::kItemsPerTile);
    for (std::size_t i = 0; i < list.Items().size(); ++i) {
        const DrawItem& item = list.Items()[i];
        const std::size_t tileIndex = i / TilemapRenderer::kItemsPerTile;
        // Each tile's items form one unbroken run, rim first, then fill, then highlight, so
        // dividing by the run length gives the tile and the remainder gives the part.
        const Tile& tile = *map->TileAt(tileIndex);
        const Vector3 corner = map->CellToWorld(map->PaintedCells()[tileIndex]);
        EXPECT_EQ(item.type, DrawItem::Type::Shape);
        EXPECT_EQ(item.space, DrawSpace::World);
        EXPECT_EQ(item.shape, ShapeKind::RoundedRect);
        EXPECT_EQ(item.layer, 0);
        EXPECT_EQ(item.order, 7);
        EXPECT_EQ(item.orderInGroup, 2);
        // Inside its own cell, never touching the neighbours.
        const Vector2 half = item.size * 0.5f;
        EXPECT_GT(item.placement.origin.x - half.x, corner.x);
        EXPECT_LT(item.placement.origin.x + half.x, corner.x + 1.28f);
        EXPECT_GT(item.placement.origin.y - half.y, corner.y);
        EXPECT_LT(item.placement.origin.y + half.y, corner.y + 1.28f);
        EXPECT_GT(item.cornerRadius, 0);
        EXPECT_LE(item.cornerRadius, std::min(half.x, half.y));
        const Color own = i % TilemapRenderer::kItemsPerTile == 0   ? tile.rim
                          : i % TilemapRenderer::kItemsPerTile == 1 ? tile.fill
                                                                    : tile.highlight;
        EXPECT_EQ(item.color, own * tint) << i;
    }
    // The pink tile is the lower one: rows from the bottom.
    EXPECT_EQ(map->TileAt(0), pink);
    // The rim is centred in its cell: -1.28 + 3.84 + 0.64 = 3.2.
    EXPECT_NEAR(list.Items()[0].placement.origin.x, -1.28f + 3 * 1.28f + 0.64f, 1e-5);

    // Alpha 0 hides the map.
    list.Clear();
    map->color = Color(1, 0.5f, 0.5f, 0);
    renderer->Draw(list, base);
    EXPECT_TRUE(list.Items().empty());
}
