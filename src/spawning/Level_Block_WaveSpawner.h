#pragma once
// Runs the block waves of the current level: sets their sizes and, in a boss wave, brings in the
// boss instead of ordinary blocks.

#include <vector>

#include "engine/core/Vector3Int.h"
#include "spawning/Base_Block_WaveSpawner.h"
#include "spawning/Wave.h"

class Level_Block_WaveSpawner : public Base_Block_WaveSpawner {
public:
    // The level's own records get their sizes written into them (SetWaves); the spawner runs
    // copies of them.
    Level_Block_WaveSpawner(std::vector<BlockWave>& waves, engine::Vector3Int gridOffset,
                            int columns);

    // The level's drawn width in cells, handed to a boss.
    int gridX = 0;

    // A boss wave has one spawn; otherwise wave i has 10 + 5 i unless its authored Count
    // overrides. The step counts every wave, boss and overridden ones included.
    void SetWaves(std::vector<BlockWave>& waves);

    engine::GameObject* GetTemplate() override;
    // Four times the Normal budget for a boss.
    float GetEnemyHP() override;
    void SetClone(engine::GameObject* clone) override;
    // A boss's own spawner ends with it, which takes back the blocks it threw.
    void OnClearSpawnedObject(engine::GameObject* object) override;
};
