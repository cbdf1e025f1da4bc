#pragma once
// The block field with a boss fight in it: the level's block spawner stepped once a frame, as
// the spawn controller does, and a few ways to watch the boss and what it throws.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "play/Block_Boss.h"
#include "spawning/Block_Boss_WaveSpawner.h"
#include "spawning/Level_Block_WaveSpawner.h"
#include "support/BlockField.h"

namespace bosstest {

using BossState = Block_Boss::BossMachineState;
using Hardness = Data::WaveHardnessLevel;

// Calls `step` once a frame, in the per-frame phase.
class StepDriver : public engine::Component {
public:
    std::function<void()> step;
    void Update() override {
        if (step) step();
    }
};

class BossField : public blocktest::BlockField {
protected:
    // Easy hardness keeps 0.4 of these: budgets of 100 for both kinds.
    static constexpr float kBudget = 250;

    std::unique_ptr<Level_Block_WaveSpawner> spawner;
    StepDriver* driver = nullptr;

    void SetUp() override {
        BlockField::SetUp();
        LevelBalance::maxIdealHP_normal_LevelProgress = kBudget;
        LevelBalance::maxIdealHP_fast_LevelProgress = kBudget;
        level->blocks = Data::BlockType::Normal;
        level->spawnerSpeed = Data::SpawnerSpeed::Fast;
        Game_Manager::IsPlaying = true;
        driver = MakeObject("Driver")->AddComponent<StepDriver>();
        driver->step = [this] {
            if (spawner) spawner->OnUpdate();
        };
    }

    void TearDown() override {
        spawner.reset();
        BlockField::TearDown();
    }

    // A level `width` columns wide, centred as the levels are, with these waves.
    void SetLevel(int width, std::vector<BlockWave> waves) {
        level->offset = {-(width / 2), 0, 0};
        level->DrawDimension = {width, 0};
        level->Waves = std::move(waves);
    }

    static BlockWave BossWave(std::vector<int> spawnPoints, Hardness hardness = Hardness::Easy) {
        return Wave(std::move(spawnPoints), 1, true, hardness);
    }

    // Starts the level's spawner and steps until it has brought the boss in.
    Block_Boss* StartFight() {
        spawner = std::make_unique<Level_Block_WaveSpawner>(level->Waves, level->offset,
                                                            level->DrawDimension.x);
        spawner->StartSpawner();
        Block_Boss* boss = nullptr;
        engine.StepUntil([&] { return (boss = LentBoss()) != nullptr; }, 120);
        EXPECT_NE(boss, nullptr) << "the level's spawner brought no boss in";
        return boss;
    }

    // The boss as the level's spawner sets one up, taken outside a frame, so that its first
    // frame is the next one stepped.
    Block_Boss* TakeBoss(int width, std::vector<int> spawnPoints, Hardness hardness) {
        SetLevel(width, {BossWave(spawnPoints, hardness)});
        spawner = std::make_unique<Level_Block_WaveSpawner>(level->Waves, level->offset, width);
        engine::GameObject* object = engine.Pools().Take(
            pool->BlockBoss.Get(), {ColumnX(spawnPoints.empty() ? 0 : spawnPoints[0]), 17, 0});
        Block_Boss* boss = object->GetComponent<Block_Boss>();
        boss->spawner(spawner.get());
        boss->InitializeBoss(width, level->offset, hardness, spawnPoints);
        boss->SetHP(400);
        return boss;
    }

    // The boss the level's spawner has on the field, if any.
    Block_Boss* LentBoss() const {
        if (!spawner) return nullptr;
        for (const SpawnedObject& entry : spawner->SpawnedObjects()) {
            if (engine::GameObject* object = entry.Live()) {
                if (auto* boss = object->GetComponent<Block_Boss>()) return boss;
            }
        }
        return nullptr;
    }

    // The blocks the boss threw that are still on the field.
    static std::vector<Block*> Thrown(const Block_Boss* boss) {
        std::vector<Block*> blocks;
        if (!boss->MySpawner) return blocks;
        for (const SpawnedObject& entry : boss->MySpawner->SpawnedObjects()) {
            if (engine::GameObject* object = entry.Live()) {
                blocks.push_back(object->GetComponent<Block>());
            }
        }
        return blocks;
    }

    // Shoots down every block the boss threw.
    static void ShootThrown(const Block_Boss* boss) {
        for (Block* block : Thrown(boss)) block->GetHit(block->currentHP() + 1);
    }
};

}  // namespace bosstest
