#pragma once
// The wave records the spawners run: a wave of timed spawns, and the kinds of it for blocks
// (read from the level files), rewards and power-up boxes (built in code).

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3Int.h"
#include "game/Data.h"

class Wave {
public:
    virtual ~Wave() = default;

    // Carried for the level authors; the game never reads it.
    engine::Color waveColor = engine::Color::Clear();
    // Grid columns (relative to the level's offset, row 0) where the wave's objects appear.
    std::vector<int> SpawnPoints;
    // Template names as authored; carried only.
    std::vector<std::string> Templates;
    int Count = 10;
};

class BlockWave : public Wave {
public:
    // The whole ground while this wave runs, so it holds the previous wave's cells too.
    std::vector<engine::Vector3Int> cells;
    Data::WaveHardnessLevel HardnessLevel = Data::WaveHardnessLevel::Easy;
    // When false the level's block spawner sets Count itself.
    bool overrideCounts = false;
    bool isBossFight = false;
};

class RewardWave : public Wave {
public:
    // Carried only.
    Data::RewardType RewardsIncludes = static_cast<Data::RewardType>(0);
};

class PowerUpWave : public Wave {
public:
    Data::PowerUpType powerUpType = Data::PowerUpType::FireballBullet;
};
