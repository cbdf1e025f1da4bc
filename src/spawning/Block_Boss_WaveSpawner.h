#pragma once
// A boss's own block spawner: one wave that never runs out, restarted by the boss at each of its
// spawn phases, throwing up to two blocks a phase from the boss's spawn point.

#include <vector>

#include "engine/core/Vector3.h"
#include "engine/core/Vector3Int.h"
#include "game/Data.h"
#include "spawning/Base_Block_WaveSpawner.h"

class Block_Boss;

class Block_Boss_WaveSpawner : public Base_Block_WaveSpawner {
public:
    // One wave of the boss's spawn columns at the given hardness; the blocks appear at y
    // until the first start draws the real spawn interval.
    Block_Boss_WaveSpawner(Block_Boss* boss, float y, engine::Vector3Int gridOffset,
                           Data::WaveHardnessLevel waveHardnessLevel,
                           const std::vector<int>& spawnPoints);

    // The boss that owns this spawner; it outlives it.
    Block_Boss* Boss = nullptr;

    // Restarted after every Finish it could reach, but it never reaches one: the index stays on
    // its single wave.
    bool InfiniteSpawn() const override { return true; }
    bool PauseBeforeWave() const override { return false; }
    bool AutomaticMoveToNextWave() const override { return false; }

    // A new spawn phase, not a new run: the list of thrown blocks and the wave index stay.
    void OnStart() override;
    // The boss's spawn point.
    engine::Vector3 GetSpawnPosition() override;
    // The height stays as constructed.
    void SetSpawnHeight() override {}

protected:
    // The boss's spawn point, free of its earlier throws.
    bool HasFreeSpawnPoint() override;
};
