#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tiles/Grid.h"
#include "engine/tiles/GroundObstacles.h"
#include "engine/tiles/TileLibrary.h"
#include "engine/tiles/Tilemap.h"
#include "support/EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;
using namespace enginetest::physicslayers;

namespace {

constexpr float kSlide = 10;  // the piece's longest slide

// The L of the tests, columns 0..6, with a gap at (4, 0):
//   y=3  X . . . . . .
//   y=2  X . . . . . .
//   y=1  X . . . . . .
//   y=0  X X X X . X X
const std::vector<Vector3Int> kL = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {5, 0, 0},
                                    {6, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}};

}  // namespace

class GroundObstaclesTest : public EngineTest {
protected:
    GameObject* gridObject = MakeObject("Grid");
    Grid* grid = gridObject->AddComponent<Grid>();
    Tilemap* map = MakeObject("PlayTilemap", gridObject->transform())->AddComponent<Tilemap>();
    GroundObstacles* obstacles = [this] {
        NameTestLayers();
        GameObject* object = MakeObject("GroundObstacles");
        object->layer = kGridLayer;
        auto* component = object->AddComponent<GroundObstacles>();
        component->tilemap = map;
        return component;
    }();
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    const Tile* tile = TileLibrary::Load(TileLibrary::kGreenGround);

    void Paint(const std::vector<Vector3Int>& cells, Vector3Int offset = {}) {
        for (const Vector3Int& cell : cells) map->SetTile(cell + offset, tile);
    }

    // Where the piece's slide from the cell's centre ends: the cell holding the ray's hit.
    // `found` is false when the ray meets nothing within the slide.
    Vector3Int SlideEnd(Vector3Int from, Vector2 direction, bool& found) {
        const Vector2 start = grid->GetCellCenterWorld(from).XY();
        const RaycastHit2D hit =
            world.Raycast(start, direction, kSlide, LayerMask::GetMask({"Grid"}));
        found = static_cast<bool>(hit);
        if (!hit) return from;
        const Vector3Int cell = grid->WorldToCell(Vector3(hit.point));
        // Well inside the cell, so snapping never depends on rounding at an edge.
        const Vector3 corner = grid->CellToWorld(cell);
        const float along = direction.x != 0 ? hit.point.x - corner.x : hit.point.y - corner.y;
        EXPECT_GT(along, 0.1f);
        EXPECT_LT(along, 1.28f - 0.1f);
        return cell;
    }

    void ExpectSlides(Vector3Int offset) {
        struct Case {
            Vector3Int from;
            Vector2 direction;
            Vector3Int to;
        };
        const Vector2 right(1, 0), left(-1, 0), up(0, 1), down(0, -1);
        const Case cases[] = {
            {{0, 0, 0}, right, {3, 0, 0}},  // stops before the gap, not caught by row 1
            {{0, 0, 0}, up, {0, 3, 0}},     // along the arm to the field's edge
            {{0, 0, 0}, left, {0, 0, 0}},   // already at the edge: its own cell
            {{0, 0, 0}, down, {0, 0, 0}},   //
            {{3, 0, 0}, left, {0, 0, 0}},   //
            {{2, 0, 0}, up, {2, 0, 0}},     //
            {{5, 0, 0}, right, {6, 0, 0}},  // past the gap, to the edge
            {{5, 0, 0}, left, {5, 0, 0}},   // the gap right beside it
            {{6, 0, 0}, left, {5, 0, 0}},   //
            {{0, 3, 0}, down, {0, 0, 0}},   // down the arm, not caught by column 1
            {{0, 2, 0}, right, {0, 2, 0}},  //
            {{0, 1, 0}, up, {0, 3, 0}},     //
        };
        for (const Case& c : cases) {
            bool found = false;
            const Vector3Int end = SlideEnd(c.from + offset, c.direction, found);
            EXPECT_TRUE(found) << c.from.x << "," << c.from.y;
            EXPECT_EQ(end, c.to + offset) << "from " << c.from.x << "," << c.from.y << " along "
                                          << c.direction.x << "," << c.direction.y;
        }
    }
};

TEST_F(GroundObstaclesTest, SlidesInAnLShapedFieldStopInTheLastGroundCell) {
    Paint(kL);
    ExpectSlides({});
    // Every box is a query-only obstacle on "Grid".
    std::vector<BoxCollider2D*> boxes;
    obstacles->gameObject()->GetComponents(boxes);
    int inUse = 0;
    for (BoxCollider2D* box : boxes) {
        if (!box->IsActiveAndEnabled()) continue;
        ++inUse;
        EXPECT_TRUE(box->queryOnly);
    }
    EXPECT_EQ(inUse, obstacles->ObstacleCount());
    EXPECT_EQ(obstacles->gameObject()->layer, LayerMask::NameToLayer("Grid"));
    // The block layer's rays never see them.
    EXPECT_FALSE(world.Raycast({0.64f, 0.64f}, {1, 0}, kSlide, LayerMask::GetMask({"Block"})));
}

TEST_F(GroundObstaclesTest, TheFieldCanSitAtNegativeCellsOfAMovedGrid) {
    gridObject->transform()->SetPosition({0.3f, -0.7f, 0});
    const Vector3Int offset(-3, -2, 0);
    Paint(kL, offset);
    ExpectSlides(offset);
}

TEST_F(GroundObstaclesTest, ARunOfEightCellsIsInReachAndNineIsNot) {
    for (int x = 0; x < 8; ++x) map->SetTile({x, 0, 0}, tile);
    bool found = false;
    EXPECT_EQ(SlideEnd({0, 0, 0}, {1, 0}, found), Vector3Int(7, 0, 0));
    EXPECT_TRUE(found);
    map->SetTile({8, 0, 0}, tile);
    SlideEnd({0, 0, 0}, {1, 0}, found);
    EXPECT_FALSE(found);
    // From the middle both ends are near.
    EXPECT_EQ(SlideEnd({4, 0, 0}, {1, 0}, found), Vector3Int(8, 0, 0));
    EXPECT_EQ(SlideEnd({4, 0, 0}, {-1, 0}, found), Vector3Int(0, 0, 0));
}

TEST_F(GroundObstaclesTest, ObstaclesAreRebuiltWhenTheMapChanges) {
    Paint(kL);
    bool found = false;
    EXPECT_EQ(SlideEnd({0, 0, 0}, {1, 0}, found), Vector3Int(3, 0, 0));
    const int before = obstacles->ObstacleCount();

    // A later wave fills the gap: the next query already sees the wider ground.
    map->SetTile({4, 0, 0}, tile);
    EXPECT_EQ(SlideEnd({0, 0, 0}, {1, 0}, found), Vector3Int(6, 0, 0));
    EXPECT_LT(obstacles->ObstacleCount(), before);

    // And a new row on top of the arm.
    map->SetTile({0, 4, 0}, tile);
    EXPECT_EQ(SlideEnd({0, 0, 0}, {0, 1}, found), Vector3Int(0, 4, 0));

    // Moving the grid moves the obstacles with it.
    gridObject->transform()->SetPosition({2.56f, 0, 0});
    EXPECT_EQ(SlideEnd({1, 0, 0}, {1, 0}, found), Vector3Int(6, 0, 0));

    // Cleared: no ground, no obstacles.
    map->ClearAllTiles();
    world.SyncTransforms();
    EXPECT_EQ(obstacles->ObstacleCount(), 0);
    EXPECT_FALSE(world.Raycast({-20, 0.64f}, {1, 0}, 100, LayerMask::GetMask({"Grid"})));

    // Painted again after a step, as at a retry.
    engine.StepFrames(3);
    Paint(kL);
    ExpectSlides({});
}

TEST_F(GroundObstaclesTest, AWatcherSwitchedOffTakesItsObstaclesAlong) {
    Paint(kL);
    world.SyncTransforms();
    ASSERT_GT(obstacles->ObstacleCount(), 0);
    obstacles->SetEnabled(false);
    EXPECT_FALSE(world.Raycast({0.64f, 0.64f}, {1, 0}, kSlide));
    obstacles->SetEnabled(true);
    ExpectSlides({});
    // Without a map there is nothing to derive.
    obstacles->tilemap = nullptr;
    world.SyncTransforms();
    EXPECT_EQ(obstacles->ObstacleCount(), 0);
}
