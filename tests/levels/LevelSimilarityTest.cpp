/*
 * Checks how alike the grounds of different levels are, first on hand-made cells and then on the
 * shipped levels. The distance between two grounds is tested alone, then the search that pairs up
 * levels and words what it finds. The last test runs that search over the catalogue named by the
 * default settings, and each pair found is a failure.
 */
#include "levels/LevelSimilarity.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/storage/Config.h"
#include "levels/LevelCatalogue.h"

namespace {

using Cells = std::vector<engine::Vector3Int>;

TEST(LevelSimilarity, GroundsAreComparedAsShapesMovedOrMirrored) {
    // An L of four cells.
    const Cells l = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}};
    struct Case {
        const char* what;
        Cells other;
        // Cells that only one of the two grounds has, at their best fit: the L and the row of four
        // share three cells, so one is left over on each side, which makes 2.
        int apart;
    };
    const Case cases[] = {
        {"itself", l, 0},
        {"moved up and right", {{3, 2, 0}, {4, 2, 0}, {5, 2, 0}, {3, 3, 0}}, 0},
        {"mirrored", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}}, 0},
        {"a cell more at the left edge",
         {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}},
         1},
        {"a cell moved", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}}, 2},
        {"a row of four", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 2},
        {"nothing", {}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LevelSimilarity::CellsApart(l, c.other), c.apart);
        EXPECT_EQ(LevelSimilarity::CellsApart(c.other, l), c.apart) << "either way round";
    }
}

TEST(LevelSimilarity, PairsNameBothLevelsAndTheirClosestWaves) {
    auto level = [](const char* name, std::vector<Cells> grounds) {
        auto data = std::make_shared<LevelData>();
        data->name = name;
        for (Cells& ground : grounds) {
            BlockWave wave;
            wave.cells = std::move(ground);
            data->Waves.push_back(wave);
        }
        return data;
    };
    const Cells row = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    const Cells block = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 2, 0}, {1, 2, 0}};
    const Cells stairs = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {3, 2, 0}};
    Cells longer = row;
    longer.push_back({5, 0, 0});
    const std::vector<std::shared_ptr<LevelData>> levels = {
        level("a", {block, row}), level("b", {stairs}), level("c", {stairs, longer})};
    // Levels a and b must not be paired: block and stairs share at most four of their six cells,
    // which leaves 2 + 2 = 4 apart.
    const std::vector<LevelSimilarity::Pair> pairs = LevelSimilarity::Among(levels);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].ToString(),
              "level 1 (a) wave 2 and level 3 (c) wave 2: grounds 1 cell apart");
    EXPECT_EQ(pairs[1].ToString(), "level 2 (b) wave 1 and level 3 (c) wave 1: the same ground");
}

TEST(ShippedLevels, NoTwoLevelsHaveAlikeGrounds) {
    engine::Config config;
    ASSERT_TRUE(config.Load(engine::Config::DefaultSettingsFile()));
    const LevelCatalogue catalogue = LevelCatalogue::Load(LevelCatalogue::FolderFor(config));
    ASSERT_TRUE(catalogue.Ok()) << catalogue.Report();
    // With no levels the loop below would find nothing and pass, so the count is required first.
    ASSERT_EQ(catalogue.LevelCount(), 100);
    for (const LevelSimilarity::Pair& pair : LevelSimilarity::Find(catalogue))
        ADD_FAILURE() << pair.ToString();
}

}  // namespace
