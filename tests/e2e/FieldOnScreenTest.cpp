// The field as the player sees it, in the real scenes with the shipped levels: in the menu the
// whole first-wave ground shows on screen and clear of every widget; during play the blocks'
// numbers and the boss never go under the HUD.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/storage/SaveStore.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/WidgetRect.h"
#include "game/Game_Manager.h"
#include "levels/GridPainter.h"
#include "levels/LevelBalance.h"
#include "levels/LevelCatalogue.h"
#include "levels/LevelController.h"
#include "play/Block.h"
#include "play/Block_Boss.h"
#include "play/CtrPool.h"
#include "play/PlayController.h"
#include "scenes/BuildList.h"
#include "scenes/GameScenes.h"
#include "spawning/Base_Block_WaveSpawner.h"
#include "spawning/FinishLine.h"
#include "spawning/Spawn_Controller.h"
#include "support/GameSession.h"
#include "support/TempFolder.h"
#include "ui/CommonUI.h"
#include "ui/MainPanel.h"
#include "ui/PlayPanel.h"
#include "ui/UI_GetPowerUp.h"
#include "ui/UI_ResourcesBar.h"

namespace {

using engine::Vector3;
using engine::WidgetRect;

constexpr float kCanvasWidth = 1080, kCanvasHeight = 1920;

// A world rectangle's place on the canvas, in canvas pixels from the top-left.
WidgetRect OnCanvas(Vector3 lowerLeft, Vector3 upperRight) {
    const engine::Camera* camera = engine::Camera::Main();
    const Vector3 a = camera->WorldToViewportPoint(lowerLeft);
    const Vector3 b = camera->WorldToViewportPoint(upperRight);
    return {a.x * kCanvasWidth, (1 - b.y) * kCanvasHeight, (b.x - a.x) * kCanvasWidth,
            (b.y - a.y) * kCanvasHeight};
}

bool Overlap(const WidgetRect& a, const WidgetRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

std::string Describe(const WidgetRect& r) {
    char text[64];
    std::snprintf(text, sizeof text, "(%d, %d) %d x %d", static_cast<int>(r.x),
                  static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height));
    return text;
}

struct NamedRect {
    std::string name;
    WidgetRect rect;
};

void Add(std::vector<NamedRect>& rects, const engine::Component* widget) {
    const auto* rect = widget->gameObject()->GetComponent<engine::RectTransform>();
    if (rect != nullptr && widget->gameObject()->ActiveInHierarchy())
        rects.push_back({widget->gameObject()->name, rect->CanvasRect()});
}

// One launch straight into the menu on a level, as a player who reached it sees it.
struct MenuOnLevel {
    MenuOnLevel(const std::filesystem::path& dataDir, int number)
        : engine(enginetest::TestSettings(dataDir)) {
        engine::SaveStore::ForgetAll();
        Game_Manager::IsPlaying = false;
        Game_Manager::isGameSkipped = false;
        scenes::SetStartLevelOverride(number - 1);
        scenes::RegisterBuildList(engine.Scenes());
        engine.Scenes().LoadScene(1);
        idle = engine.StepUntil(
            [] { return Game_Manager::Instance()->CurrentGameState() == Data::GameState::Idle; },
            600);
        // Past the camera's glide and the toolbar's slide-in.
        engine.StepSeconds(1);
    }
    ~MenuOnLevel() {
        scenes::SetStartLevelOverride(std::nullopt);
        engine.Quit();
        engine::SaveStore::ForgetAll();
    }

    // The whole squares of the first wave's cells, or of every wave's.
    WidgetRect Ground(bool everyWave = false) const {
        const LevelData* level = LevelController::CurrentLevel();
        GridPainter* painter = PlayController::Instance()->Grid_Painter();
        std::vector<engine::Vector3Int> cells = level->Waves[0].cells;
        if (everyWave) {
            for (const BlockWave& wave : level->Waves)
                cells.insert(cells.end(), wave.cells.begin(), wave.cells.end());
        }
        Vector3 low{1e9f, 1e9f, 0}, high{-1e9f, -1e9f, 0};
        for (engine::Vector3Int c : cells) {
            const Vector3 centre = painter->CellWorldPos(c, level->offset);
            low = {std::min(low.x, centre.x - 0.64f), std::min(low.y, centre.y - 0.64f), 0};
            high = {std::max(high.x, centre.x + 0.64f), std::max(high.y, centre.y + 0.64f), 0};
        }
        return OnCanvas(low, high);
    }

    std::vector<NamedRect> Widgets() const {
        UIRef* ui = UIManager::Instance()->uIRef.Get();
        std::vector<NamedRect> rects;
        Toolbar* bar = ui->MainToolbar.Get();
        Add(rects, bar->Holder.Get());
        for (const auto& option : bar->options) {
            if (auto* main = dynamic_cast<MainPanel*>(option.Panel.Get())) {
                Add(rects, main->LevelTXT.Get());
                Add(rects, main->HighScoreTXT.Get());
                Add(rects, main->Holder->transform()->Find("StartButton"));
            }
        }
        Add(rects, ui->commonUI->resourcesBar.Get());
        return rects;
    }

    engine::Engine engine;
    bool idle = false;
};

TEST(FieldOnScreenTest, TheMenuShowsEveryLevelsFirstWaveWholeAndClearOfItsWidgets) {
    engine::testing::TempFolder folder;
    size_t count = 0;
    {
        MenuOnLevel first(folder / "count", 1);
        count = LevelController::Instance()->Levels.size();
    }
    ASSERT_GT(count, 0u);
    for (size_t number = 1; number <= count; ++number) {
        const std::string name = "level " + std::to_string(number);
        SCOPED_TRACE(name);
        MenuOnLevel menu(folder / name, static_cast<int>(number));
        ASSERT_TRUE(menu.idle);
        const WidgetRect ground = menu.Ground();
        EXPECT_GE(ground.x, 0) << Describe(ground);
        EXPECT_GE(ground.y, 0) << Describe(ground);
        EXPECT_LE(ground.x + ground.width, kCanvasWidth) << Describe(ground);
        EXPECT_LE(ground.y + ground.height, kCanvasHeight) << Describe(ground);
        // Centred across the screen.
        EXPECT_NEAR(ground.x + ground.width / 2, kCanvasWidth / 2, 1) << Describe(ground);
        const std::vector<NamedRect> widgets = menu.Widgets();
        EXPECT_EQ(widgets.size(), 5u);
        for (const NamedRect& widget : widgets) {
            EXPECT_FALSE(Overlap(ground, widget.rect))
                << "the ground " << Describe(ground) << " runs under " << widget.name << " "
                << Describe(widget.rect);
        }
    }
}

// In play the camera frames the level: all of its ground, every wave's, lies on screen, and the
// finish line runs well below the field's entry under the HUD, so blocks have room to fall.
TEST(FieldOnScreenTest, PlayFramesEveryLevelsWholeGroundBelowTheHud) {
    engine::testing::TempFolder folder;
    size_t count = 0;
    {
        MenuOnLevel first(folder / "count", 1);
        count = LevelController::Instance()->Levels.size();
    }
    for (size_t number = 1; number <= count; ++number) {
        const std::string name = "level " + std::to_string(number);
        SCOPED_TRACE(name);
        MenuOnLevel game(folder / name, static_cast<int>(number));
        ASSERT_TRUE(game.idle);
        Game_Manager::Instance()->StartGame(Data::GameStartType::NewGame);
        // Past the half-second framing.
        game.engine.StepSeconds(1);
        const WidgetRect ground = game.Ground(true);
        EXPECT_GE(ground.x, 0) << Describe(ground);
        EXPECT_LE(ground.x + ground.width, kCanvasWidth) << Describe(ground);
        EXPECT_LE(ground.y + ground.height, kCanvasHeight) << Describe(ground);
        const float entry = (1 - PlayController::Instance()->entryHeight) * kCanvasHeight;
        EXPECT_GT(ground.y, entry) << Describe(ground);
        const float line = OnCanvas({0, FinishLine::Y(), 0}, {0, FinishLine::Y(), 0}).y;
        // At least a third of the screen for the blocks' fall.
        EXPECT_GT(line - entry, kCanvasHeight / 3) << "the finish line at " << line;
    }
}

// A boss level played through by the bot, its bonus stage included: in every frame the HUD's
// score, pause button and power-up countdown lie clear of every block's number, of the boss and
// of its hit points, and no pickup is drawn in the HUD's band.
class HudOverTheFieldTest : public enginetest::GameSession {
protected:
    std::optional<int> StartLevel() const override { return 5; }

    std::vector<NamedRect> Hud() {
        PlayPanel* hud = Ui().playPanel.Get();
        std::vector<NamedRect> rects;
        Add(rects, hud->text_Score.Get());
        Add(rects, hud->Holder->transform()->Find("Pause"));
        UI_GetPowerUp* powerUp = hud->uI_GetPowerUp.Get();
        if (powerUp->currentItem != nullptr) Add(rects, powerUp->currentItem.Get());
        return rects;
    }

    // Each block's number, at its capital height across the block's width, and the boss's
    // whole body.
    // The level's living blocks and the boss's throws.
    static std::vector<Block*> LivingBlocks() {
        std::vector<Block*> blocks;
        std::vector<const Base_Block_WaveSpawner*> spawners{Spawn_Controller::BlockSpawner()};
        for (size_t i = 0; i < spawners.size(); ++i) {
            if (spawners[i] == nullptr) continue;
            for (const SpawnedObject& entry : spawners[i]->SpawnedObjects()) {
                engine::GameObject* object = entry.Live();
                Block* block = object != nullptr ? object->GetComponent<Block>() : nullptr;
                if (block == nullptr) continue;
                blocks.push_back(block);
                if (const Base_Block_WaveSpawner* own = block->OwnSpawner())
                    spawners.push_back(own);
            }
        }
        return blocks;
    }

    std::vector<NamedRect> Field() {
        std::vector<NamedRect> rects;
        for (Block* block : LivingBlocks()) {
            const engine::Transform* t = block->transform();
            const Vector3 at = t->Position();
            const Vector3 scale = t->LossyScale();
            // Blocks are 1.12 units square at scale 1.
            const float half = 0.56f * scale.x;
            if (dynamic_cast<Block_Boss*>(block) != nullptr) {
                rects.push_back({"the boss", OnCanvas({at.x - half, at.y - half, 0},
                                                      {at.x + half, at.y + half, 0})});
            }
            const engine::TextLabel* label = block->text.Get();
            const Vector3 number = label->transform()->Position();
            const float cap = label->height * label->transform()->LossyScale().y / 2;
            rects.push_back(
                {"the number " + label->Text(),
                 OnCanvas({at.x - half, number.y - cap, 0}, {at.x + half, number.y + cap, 0})});
        }
        return rects;
    }

    // The bonus stage's pickups as they are drawn: coins, the gem and the heart.
    static std::vector<NamedRect> DrawnPickups() {
        std::vector<NamedRect> rects;
        CtrPool* pool = CtrPool::Instance();
        for (const auto* prefab : {pool->Coin_Reward_Obj.Get(), pool->Gem_Reward_Obj.Get(),
                                   pool->Heart_Reward_Obj.Get()}) {
            for (engine::GameObject* pickup : engine::ObjectPool::Current().Lent(prefab)) {
                const auto* shape = pickup->GetComponent<engine::ShapeRenderer>();
                if (shape == nullptr || !shape->IsActiveAndEnabled() || shape->color.a <= 0)
                    continue;
                const Vector3 at = pickup->transform()->Position();
                const float half = shape->size.y * pickup->transform()->LossyScale().y / 2;
                rects.push_back({pickup->name, OnCanvas({at.x - half, at.y - half, 0},
                                                        {at.x + half, at.y + half, 0})});
            }
        }
        return rects;
    }
};

TEST_F(HudOverTheFieldTest, NoBlockNumberNorTheBossGoesUnderTheHud) {
    const int k = LevelBalance::ExpectedUpgradeSteps(4);
    data->Damage = data->Rate = k;
    Tap(StartButton());
    playing = true;
    bool sawBoss = false;
    int frames = 0, overlaps = 0, pickupsSeen = 0, pickupsInBand = 0;
    while (State() == Data::GameState::Game && frames < 60 * 400) {
        Frame();
        bot.Step();
        ++frames;
        const std::vector<NamedRect> hud = Hud();
        for (const NamedRect& thing : Field()) {
            sawBoss = sawBoss || thing.name == "the boss";
            for (const NamedRect& widget : hud) {
                if (!Overlap(thing.rect, widget.rect)) continue;
                if (++overlaps <= 5) {
                    ADD_FAILURE() << "frame " << frames << ": " << thing.name << " "
                                  << Describe(thing.rect) << " under " << widget.name << " "
                                  << Describe(widget.rect);
                }
            }
        }
        // Through the bonus stage no pickup shows in the HUD's band, over the level, the wave,
        // the score or the pause button.
        const float band = (1 - PlayController::Instance()->entryHeight) * kCanvasHeight;
        for (const NamedRect& pickup : DrawnPickups()) {
            ++pickupsSeen;
            if (pickup.rect.y >= band - 0.5f) continue;
            if (++pickupsInBand <= 5) {
                ADD_FAILURE() << "frame " << frames << ": " << pickup.name << " "
                              << Describe(pickup.rect) << " drawn in the HUD's band, down to "
                              << band;
            }
        }
    }
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(pickupsInBand, 0);
    EXPECT_GT(pickupsSeen, 0) << "the bonus stage showed nothing";
    EXPECT_TRUE(sawBoss);
    EXPECT_EQ(LevelController::Instance()->Result(), Data::ResultType::Win);
}

}  // namespace
