#pragma once
// One authored level: its block waves and ground, how fast and which blocks spawn, and where the
// field sits on the grid. LevelGroup bundles levels into the catalogue's groups.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector3Int.h"
#include "game/Data.h"
#include "spawning/Wave.h"

// A whole-numbered (x, y) pair; the game reads only x.
struct Dimension {
    int x = 0;
    int y = 0;
    bool operator==(const Dimension&) const = default;
};

class LevelData {
public:
    // The record's name: its file name without ".json".
    std::string name;

    // x: the width of the bonus stage's grid.
    Dimension Grid_Dimension;
    // In play order; Waves[0].cells is the idle ground and Waves[0].cells[0] the start cell.
    std::vector<BlockWave> Waves;
    Data::SpawnerSpeed spawnerSpeed = Data::SpawnerSpeed::Mid;
    Data::BlockType blocks = static_cast<Data::BlockType>(15);
    // Authoring values; the game never reads them.
    int wavesCount = 1;
    int old_wavesCount = -1;
    // x: the grid width the level's block spawner (and a boss) works in.
    Dimension DrawDimension;
    Dimension old_dimension;
    // Added to every cell of the level when painting and placing.
    engine::Vector3Int offset;
    // The cells the camera frames when play starts.
    std::vector<engine::Vector3Int> BaseCells;
};

class LevelGroup {
public:
    // For the authors: the game shows neither.
    std::string name;
    // The ground every level of the group is painted with.
    Data::TileMapColor ground = Data::TileMapColor::Green;
    // Four empty entries until the catalogue fills the group. Shared, not copied: the block
    // spawner writes its wave sizes into the level's own records.
    std::vector<std::shared_ptr<LevelData>> levels = std::vector<std::shared_ptr<LevelData>>(4);
};
