#pragma once
// The block field with the player's piece and the collector built as the game scene builds
// them, on a ground of five columns and two rows whose obstacles follow the play map, and a
// level spawner for the blocks the gun shoots at.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/Layers.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tiles/GroundObstacles.h"
#include "play/Block.h"
#include "play/Bullet.h"
#include "play/Collector.h"
#include "play/Player.h"
#include "play/Shooter.h"
#include "scenes/PlayerPiece.h"
#include "spawning/Level_Block_WaveSpawner.h"
#include "spawning/SpawnHelper.h"
#include "support/BlockField.h"
#include "support/GroundField.h"

namespace playertest {

class PlayerField : public blocktest::BlockField {
protected:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 2;

    Player* player = nullptr;
    Shooter* shooter = nullptr;
    Collector* collector = nullptr;
    std::unique_ptr<Level_Block_WaveSpawner> spawner;

    void SetUp() override {
        BlockField::SetUp();
        enginetest::AddGroundObstacles(scene, painter->PlayTilemap.Get());
        player = scenes::BuildPlayer(scene);
        shooter = player->shooter.Get();
        collector = scenes::BuildCollector(scene);

        BlockWave wave = Wave({0, 1, 2, 3, 4});
        wave.cells.clear();
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column)
                wave.cells.push_back({column, row, 0});
        }
        level->Waves = {wave};
        painter->OnIdle();
        spawner = std::make_unique<Level_Block_WaveSpawner>(level->Waves, level->offset, kColumns);
        player->transform()->SetPosition(Centre(0, 0));
        // One frame so that every part has started.
        engine.StepFrames(1);
    }

    engine::Vector3 Centre(int column, int row) const {
        return painter->CellWorldPos({column, row, 0}, level->offset);
    }

    // A block standing still at the point, with a spawner to report to.
    Block* StandingBlock(float hp, engine::Vector3 at) {
        Block* block = SpawnHelper::NewBlock(hp, Data::BlockType::Normal, at, at, 100);
        EXPECT_NE(block, nullptr);
        if (block != nullptr) block->spawner(spawner.get());
        return block;
    }

    int Lent(const engine::Ref<engine::GameObject>& prefab) {
        return engine.Pools().InstanceCount(prefab.Get()) - engine.Pools().IdleCount(prefab.Get());
    }

    // The bullets in flight, in the order they were made.
    std::vector<Bullet*> LiveBullets() {
        std::vector<Bullet*> out;
        for (const auto& object : scene.Objects()) {
            if (!object->ActiveInHierarchy()) continue;
            if (auto* bullet = object->GetComponent<Bullet>()) out.push_back(bullet);
        }
        return out;
    }
};

}  // namespace playertest
