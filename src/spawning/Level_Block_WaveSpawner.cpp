/*
 * Sizes the level's waves and switches per wave between ordinary blocks and a boss. The template,
 * hit points and clone setup each ask CurrentWave() whether it is a boss fight and otherwise defer
 * to the block base class.
 */
#include "spawning/Level_Block_WaveSpawner.h"

#include "engine/core/Log.h"
#include "game/Helper.h"
#include "play/Block.h"
#include "play/Block_Boss.h"
#include "play/CtrPool.h"

Level_Block_WaveSpawner::Level_Block_WaveSpawner(std::vector<BlockWave>& waves,
                                                 engine::Vector3Int gridOffset, int columns)
    : gridX(columns) {
    SetWaves(waves);
    offset = gridOffset;
}

void Level_Block_WaveSpawner::SetWaves(std::vector<BlockWave>& waves) {
    for (size_t i = 0; i < waves.size(); ++i) {
        BlockWave& wave = waves[i];
        if (wave.isBossFight) {
            wave.Count = 1;
        } else if (!wave.overrideCounts) {
            // The index counts boss waves too: with a boss at index 1, the wave at index 2 still
            // gets 10 + 5 * 2 = 20.
            wave.Count = 10 + 5 * static_cast<int>(i);
        }
    }
    // Copied only after the sizes are written, so the caller's records and the spawner's agree.
    Waves = waves;
}

engine::GameObject* Level_Block_WaveSpawner::GetTemplate() {
    if (CurrentWave().isBossFight) return CtrPool::Instance()->BlockBoss.Get();
    return Base_Block_WaveSpawner::GetTemplate();
}

float Level_Block_WaveSpawner::GetEnemyHP() {
    if (CurrentWave().isBossFight) return 4 * maxIdealHP_normal;
    return Base_Block_WaveSpawner::GetEnemyHP();
}

void Level_Block_WaveSpawner::SetClone(engine::GameObject* clone) {
    if (!CurrentWave().isBossFight) {
        Base_Block_WaveSpawner::SetClone(clone);
        return;
    }
    Block_Boss* boss = clone->GetComponent<Block_Boss>();
    if (boss == nullptr) {
        engine::Log::Error("The boss template " + clone->name + " has no Block_Boss part");
        return;
    }
    boss->spawner(this);
    // The boss's own spawner comes from here.
    const BlockWave& wave = CurrentWave();
    boss->InitializeBoss(gridX, offset, wave.HardnessLevel, wave.SpawnPoints);
    // The boss moves by its own rules: no fall, and no floor under its hit points.
    boss->SetHP(Helper::RoundFloat(GetEnemyHP()));
    ApplyTimeScale(*boss);
}

void Level_Block_WaveSpawner::OnClearSpawnedObject(engine::GameObject* object) {
    const Block* block = object->GetComponent<Block>();
    // Looked up before the base call, which gives the object back to its pool. Ending the boss's
    // spawner is refused if it never started or has already been force-ended.
    Base_Block_WaveSpawner* own = block != nullptr ? block->OwnSpawner() : nullptr;
    Base_Block_WaveSpawner::OnClearSpawnedObject(object);
    if (own != nullptr) own->ForceEndSpawner();
}
