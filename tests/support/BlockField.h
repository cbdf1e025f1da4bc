#pragma once
// A play field for the block tests: the main camera with its framing and finish line, the ground
// painter, the controllers and the game's own pooled templates, built the way the game scene
// builds them. An optional HUD carries the play panel's wave caption; PlayingField adds a wave in
// play and its spawner.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tiles/Grid.h"
#include "engine/tiles/Tilemap.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "game/Game_Manager.h"
#include "levels/GridPainter.h"
#include "levels/LevelBalance.h"
#include "levels/LevelController.h"
#include "levels/TiltCamera.h"
#include "play/CtrPool.h"
#include "play/PlayController.h"
#include "progress/DataController.h"
#include "scenes/PoolTemplates.h"
#include "spawning/Level_Block_WaveSpawner.h"
#include "support/EngineFixture.h"
#include "support/GroundField.h"
#include "ui/PlayPanel.h"
#include "ui/UIManager.h"
#include "ui/UIRef.h"

namespace blocktest {

class BlockField : public enginetest::EngineTest {
protected:
    static constexpr float kFinishY = -2.5f;

    CtrPool* pool = nullptr;
    GridPainter* painter = nullptr;
    TiltCamera* tilt = nullptr;
    engine::GameObject* finishLine = nullptr;
    DataController* data = nullptr;
    LevelController* levels = nullptr;
    PlayController* play = nullptr;
    Game_Manager* manager = nullptr;
    // Shared with the level controller from SetUp on: changing its fields later reaches the
    // controller, but pointing this at another level does not.
    std::shared_ptr<LevelData> level = std::make_shared<LevelData>();

    void SetUp() override {
        ResetClassWideState();
        engine::Random::Global().Seed(20240611);

        engine::GameObject* cameraObject = MakeObject("Main Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        cameraObject->AddComponent<engine::Camera>()->orthographicSize = 8;
        tilt = cameraObject->AddComponent<TiltCamera>();
        finishLine = MakeObject("Finish Line");
        finishLine->transform()->SetPosition({0, kFinishY, 0});
        tilt->finishLine = finishLine;

        painter = enginetest::BuildGround(scene, false).painter;

        engine::GameObject* controllers = MakeObject("Controllers");
        data = controllers->AddComponent<DataController>();
        levels = controllers->AddComponent<LevelController>();
        play = controllers->AddComponent<PlayController>();

        engine::GameObject* holder = MakeObject("CtrPool");
        holder->SetActive(false);
        pool = holder->AddComponent<CtrPool>();
        scenes::BuildPoolTemplates(scene, *pool);
        holder->SetActive(true);

        // Debug mode: the manager initialises the controllers but loads no interface.
        manager = MakeObject("Game_Manager")->AddComponent<Game_Manager>();

        // One level of width 5 centred on the grid, all four kinds allowed.
        level->name = "test";
        level->offset = {-2, 0, 0};
        level->DrawDimension = {5, 0};
        level->blocks = static_cast<Data::BlockType>(15);
        levels->currentLevel = level;
    }

    void TearDown() override { ResetClassWideState(); }

    // A derived fixture must set its own values after calling SetUp here, or this reset wipes
    // them.
    static void ResetClassWideState() {
        Game_Manager::IsPlaying = false;
        DataController::max_normalBlock_hp = 0;
        DataController::max_fastBlock_hp = 0;
        LevelBalance::maxIdealHP_normal_LevelProgress = 0;
        LevelBalance::maxIdealHP_fast_LevelProgress = 0;
    }

    // The wave caption of the play panel, as the UI scene wires it.
    engine::Text* BuildHud() {
        engine::GameObject* root = MakeObject("UI");
        // The root is inactive while the panel, caption and references are wired, and goes active
        // only when the manager can reach all of them. The scene owns the returned caption.
        root->SetActive(false);
        root->AddComponent<engine::RectTransform>();
        engine::RectTransform* node = engine::RectTransform::Create("play", root->transform());
        auto* panel = node->gameObject()->AddComponent<PlayPanel>();
        panel->Holder = engine::RectTransform::Create("playHolder", node->transform());
        auto* caption = engine::RectTransform::Create("WaveInfo", panel->Holder->transform())
                            ->gameObject()
                            ->AddComponent<engine::Text>();
        panel->wave_info = caption;
        auto* ref = root->AddComponent<UIRef>();
        ref->playPanel = panel;
        root->AddComponent<UIManager>()->uIRef = ref;
        root->SetActive(true);
        return caption;
    }

    // The world x of the centre of a level column.
    float ColumnX(int column) const {
        // Reads the offset at the time of the call, so a result taken before the level is reshaped
        // goes stale.
        return painter->CellWorldPos({column, 0, 0}, level->offset).x;
    }

    // Spawn points are level columns, not world positions: Wave({2}) is an easy wave of ten from
    // the third column. The cells are columns 0 to 4 of row 0 whatever the level's width, so they
    // span only the default level exactly.
    static BlockWave Wave(std::vector<int> spawnPoints, int count = 10, bool boss = false,
                          Data::WaveHardnessLevel hardness = Data::WaveHardnessLevel::Easy) {
        BlockWave wave;
        wave.SpawnPoints = std::move(spawnPoints);
        wave.Count = count;
        wave.overrideCounts = true;
        wave.isBossFight = boss;
        wave.HardnessLevel = hardness;
        wave.cells = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
        return wave;
    }
};

// The field in play on one wave over columns 0, 2 and 4, with the spawner its blocks tell.
class PlayingField : public BlockField {
protected:
    std::unique_ptr<Level_Block_WaveSpawner> spawner;

    void SetUp() override {
        BlockField::SetUp();
        level->Waves = {Wave({0, 2, 4})};
        spawner = std::make_unique<Level_Block_WaveSpawner>(level->Waves, level->offset, 5);
        Game_Manager::IsPlaying = true;
    }
};

}  // namespace blocktest
