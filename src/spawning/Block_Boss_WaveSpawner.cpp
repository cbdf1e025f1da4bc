/*
 * Feeds a one-wave block spawner from a boss. The constructor builds the single wave, each start
 * readies it for two throws, and both the spawn position and the free-spot test use the boss's
 * throw point.
 */
#include "spawning/Block_Boss_WaveSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "play/Block_Boss.h"

Block_Boss_WaveSpawner::Block_Boss_WaveSpawner(Block_Boss* boss, float y,
                                               engine::Vector3Int gridOffset,
                                               Data::WaveHardnessLevel waveHardnessLevel,
                                               const std::vector<int>& spawnPoints)
    : Boss(boss) {
    offset = gridOffset;
    YPos = y;
    BlockWave wave;
    wave.SpawnPoints = spawnPoints;
    wave.HardnessLevel = waveHardnessLevel;
    Waves.push_back(std::move(wave));
    m_spawnInterval = 0.85f;
}

// Does not call the base OnStart, so the tracked blocks and the wave index are not cleared here.
// The spawn count still returns to 0 later, in OnStartNewWave.
void Block_Boss_WaveSpawner::OnStart() {
    SetSpawnParameters();
    SetWaveParameters();
    CurrentWave().Count = 2;
}

engine::Vector3 Block_Boss_WaveSpawner::GetSpawnPosition() {
    if (Boss != nullptr) {
        if (!Boss->SpawnPos.Get())
            engine::Log::Error("Block_Boss has no SpawnPos: it throws from its centre");
        return Boss->ThrowPoint();
    }
    engine::Log::Error("A boss spawner without its boss");
    return {0, YPos, 0};
}

bool Block_Boss_WaveSpawner::HasFreeSpawnPoint() {
    return !IsCovered(GetSpawnPosition(), GetTemplate());
}
