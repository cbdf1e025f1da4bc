// Plays every slide of every shipped level on the real ground obstacles: each wave's spawn
// columns must be reachable from wherever the piece can be when the wave begins, and the piece
// must never get into a corner from which a spawn column is out of reach.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/Layers.h"
#include "engine/core/Vector2.h"
#include "engine/physics/Physics2D.h"
#include "engine/tiles/Grid.h"
#include "engine/tiles/GroundObstacles.h"
#include "engine/tiles/Tilemap.h"
#include "game/Data.h"
#include "levels/LevelCatalogue.h"
#include "support/EngineFixture.h"
#include "support/GroundField.h"

namespace {

using engine::Vector3Int;

// The piece's move: a ray of 10 units from the cell's centre to the first "Grid" obstacle, the
// hit snapped to the centre of its cell, no move unless that is more than 0.9 away.
constexpr float kRayLength = 10;
constexpr float kLeastMove = 0.9f;

class LevelReachTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        engine::GameObject* gridObject = MakeObject("Grid");
        grid = gridObject->AddComponent<engine::Grid>();
        map = MakeObject("Ground", gridObject->transform())->AddComponent<engine::Tilemap>();
        enginetest::AddGroundObstacles(scene, map, "Obstacles");
    }

    // Where each ground cell's four slides end.
    std::map<Vector3Int, std::set<Vector3Int>> Slides(const std::vector<Vector3Int>& ground) {
        map->ClearAllTiles();
        for (Vector3Int cell : ground) map->SetTile(cell, Data::GreenTile());
        std::map<Vector3Int, std::set<Vector3Int>> slides;
        for (Vector3Int cell : ground) {
            const engine::Vector3 centre = grid->GetCellCenterWorld(cell);
            for (engine::Vector2 direction : {engine::Vector2{0, 1}, engine::Vector2{0, -1},
                                              engine::Vector2{1, 0}, engine::Vector2{-1, 0}}) {
                const engine::RaycastHit2D hit = engine::Physics2D::Raycast(
                    {centre.x, centre.y}, direction, kRayLength, Data::GridLayerMask());
                if (!hit) continue;
                const Vector3Int target = grid->WorldToCell({hit.point.x, hit.point.y, 0});
                const engine::Vector3 end = grid->GetCellCenterWorld(target);
                if (std::hypot(end.x - centre.x, end.y - centre.y) <= kLeastMove) continue;
                slides[cell].insert(target);
            }
        }
        return slides;
    }

    engine::Grid* grid = nullptr;
    engine::Tilemap* map = nullptr;
};

std::set<Vector3Int> Closure(const std::map<Vector3Int, std::set<Vector3Int>>& slides,
                             std::set<Vector3Int> from) {
    std::vector<Vector3Int> open(from.begin(), from.end());
    while (!open.empty()) {
        const Vector3Int cell = open.back();
        open.pop_back();
        auto it = slides.find(cell);
        if (it == slides.end()) continue;
        for (Vector3Int next : it->second) {
            if (from.insert(next).second) open.push_back(next);
        }
    }
    return from;
}

TEST_F(LevelReachTest, SlidesEndOnTheLastGroundCellBeforeAGap) {
    // Row 0: cells 0, 1, 2, a gap, then 4; cell 1 also has a cell above it.
    const auto slides = Slides({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {4, 0, 0}, {1, 1, 0}});
    EXPECT_EQ(slides.at({0, 0, 0}), (std::set<Vector3Int>{{2, 0, 0}}));
    EXPECT_EQ(slides.at({1, 0, 0}), (std::set<Vector3Int>{{0, 0, 0}, {2, 0, 0}, {1, 1, 0}}));
    EXPECT_EQ(slides.at({1, 1, 0}), (std::set<Vector3Int>{{1, 0, 0}}));
    // Walled in on both sides: nowhere to go.
    EXPECT_FALSE(slides.contains({4, 0, 0}));
}

TEST_F(LevelReachTest, EverySpawnColumnOfEveryShippedLevelCanBeReachedBySlides) {
    const LevelCatalogue catalogue =
        LevelCatalogue::Load(LevelCatalogue::FolderFor(engine.Settings()));
    ASSERT_TRUE(catalogue.Ok()) << catalogue.Report();
    std::set<std::string> seen;
    for (const LevelGroup& group : catalogue.Groups()) {
        for (const auto& level : group.levels) {
            if (!seen.insert(level->name).second) continue;
            // The piece starts on the first cell and keeps its place from wave to wave.
            std::set<Vector3Int> possible = {level->Waves[0].cells[0] + level->offset};
            for (std::size_t w = 0; w < level->Waves.size(); ++w) {
                SCOPED_TRACE(level->name + " wave " + std::to_string(w));
                std::vector<Vector3Int> ground;
                for (Vector3Int cell : level->Waves[w].cells)
                    ground.push_back(cell + level->offset);
                const auto slides = Slides(ground);
                possible = Closure(slides, possible);
                for (Vector3Int from : possible) {
                    const std::set<Vector3Int> reach = Closure(slides, {from});
                    for (int column : level->Waves[w].SpawnPoints) {
                        const int x = column + level->offset.x;
                        const bool reached = std::any_of(reach.begin(), reach.end(),
                                                         [&](Vector3Int c) { return c.x == x; });
                        EXPECT_TRUE(reached)
                            << "spawn column " << column << " cannot be reached from [" << from.x
                            << ", " << from.y << "]";
                    }
                }
            }
        }
    }
}

}  // namespace

namespace {

// A player who never moves must lose the first level: one of its columns is not the start's.
TEST(ShippedLevels, TheFirstLevelHasASpawnColumnAwayFromTheStartCell) {
    engine::Config config;
    ASSERT_TRUE(config.Load(engine::Config::DefaultSettingsFile()));
    const LevelCatalogue catalogue = LevelCatalogue::Load(LevelCatalogue::FolderFor(config));
    ASSERT_TRUE(catalogue.Ok()) << catalogue.Report();
    const LevelData& first = *catalogue.Groups().front().levels.front();
    const int startColumn = first.Waves[0].cells[0].x;
    const std::vector<int>& columns = first.Waves[0].SpawnPoints;
    EXPECT_TRUE(std::any_of(columns.begin(), columns.end(),
                            [&](int column) { return column != startColumn; }));
}

}  // namespace
