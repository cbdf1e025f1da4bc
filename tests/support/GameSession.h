#pragma once
// The real game and interface scenes on a fresh data folder, left in the menu, with the input a
// player gives: taps through the real pointer path, keys, swipes, and a greedy bot to play.
//
// Set GRIDFIRE_E2E_SHOTS to a folder to get a PNG every second of real time.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/bots/GreedyBot.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/FrameRenderer.h"
#include "engine/storage/SaveStore.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/WidgetRaycaster.h"
#include "game/Data.h"
#include "game/Game_Manager.h"
#include "platform/sdl/OffscreenRenderBackend.h"
#include "progress/DataController.h"
#include "scenes/BuildList.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"
#include "ui/MainPanel.h"
#include "ui/Toolbar.h"
#include "ui/ToolbarObject.h"
#include "ui/UIManager.h"
#include "ui/UIRef.h"

namespace enginetest {

class GameSession : public EngineTest {
protected:
    static constexpr int kShop = 0, kUpgrades = 1, kMain = 2;

    // Values an earlier session left in the save, written before the game scene loads.
    virtual void SeedSave(engine::SaveStore&) {}
    // The level the scene starts on (1 is the first), or the saved one.
    virtual std::optional<int> StartLevel() const { return std::nullopt; }

    void SetUp() override {
        engine::SaveStore::ForgetAll();
        {
            engine::SaveStore store(engine.Settings().MakeSaveSettings());
            SeedSave(store);
        }
        engine::SaveStore::ForgetAll();
        Game_Manager::IsPlaying = false;
        Game_Manager::isGameSkipped = false;
        if (const char* folder = std::getenv("GRIDFIRE_E2E_SHOTS")) {
            shots = folder;
            std::filesystem::create_directories(shots);
            std::string error;
            backend = platform::OffscreenRenderBackend::Create({540, 960},
                                                               engine.Settings().FontPath(), error);
            ASSERT_TRUE(backend) << error;
            engine::FrameRenderer::Install(engine, *backend, false);
        }
        scenes::SetStartLevelOverride(StartLevel() ? std::optional<int>(*StartLevel() - 1)
                                                   : std::nullopt);
        scenes::RegisterBuildList(engine.Scenes());
        engine.Scenes().LoadScene(1);
        ASSERT_TRUE(Until(
            [] { return Game_Manager::Instance()->CurrentGameState() == Data::GameState::Idle; },
            10));
        manager = Game_Manager::Instance();
        data = DataController::Instance();
        // Past the toolbar's slide-in.
        Run(0.6);
    }

    void TearDown() override {
        scenes::SetStartLevelOverride(std::nullopt);
        engine::SaveStore::ForgetAll();
    }

    // Frames until the condition holds, at most `seconds`; the bot plays while `playing`.
    bool Until(const std::function<bool()>& condition, double seconds) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            if (playing) bot.Step();
            Frame();
        }
        return condition();
    }
    void Run(double seconds) {
        Until([] { return false; }, seconds);
    }
    void Frame() {
        engine.StepFrames(1);
        if (backend && engine::Time::FrameCount() % 60 == 0) {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%06lld.png",
                          static_cast<long long>(engine::Time::FrameCount()));
            engine::FrameRenderer::Of(engine).DrawFrame();
            backend->SavePng(shots / name);
        }
    }

    // A finger on the widget's centre, lifted on the next frame, through the real input path:
    // the press must reach that very button.
    void Tap(const engine::Button* button) {
        ASSERT_NE(button, nullptr);
        const engine::Vector2 centre =
            button->gameObject()->GetComponent<engine::RectTransform>()->CanvasRect().Center();
        ASSERT_EQ(engine::WidgetRaycaster::Raycast(centre).button, button)
            << button->gameObject()->name << " is covered or off screen";
        engine::Input::Current().PointerDown(1, centre);
        Frame();
        engine::Input::Current().PointerUp(1, centre);
        Frame();
    }
    void Tap(const engine::Transform* widget) {
        ASSERT_NE(widget, nullptr);
        Tap(widget->gameObject()->GetComponent<engine::Button>());
    }
    void Key(const char* key) {
        engine::Input::Current().KeyDown(key);
        Frame();
        engine::Input::Current().KeyUp(key);
        Frame();
    }

    UIRef& Ui() { return *UIManager::Instance()->uIRef.Get(); }
    static bool Shown(const UI_Panel* panel) { return panel->Holder->gameObject()->ActiveSelf(); }
    Toolbar* Bar() { return Ui().MainToolbar.Get(); }
    UI_Panel* PanelOf(int option) { return Bar()->options.at(option).Panel.Get(); }
    void Open(int option) { Tap(Bar()->toolbarObjs.at(option)->_button.Get()); }
    // A widget of an option's panel by its path under the panel's Holder.
    const engine::Transform* In(int option, const std::string& path) {
        return PanelOf(option)->Holder->transform()->Find(path);
    }
    engine::Button* StartButton() {
        return In(kMain, "StartButton")->gameObject()->GetComponent<engine::Button>();
    }
    Data::GameState State() const { return manager->CurrentGameState(); }

    std::filesystem::path shots;
    std::unique_ptr<platform::OffscreenRenderBackend> backend;
    Game_Manager* manager = nullptr;
    DataController* data = nullptr;
    GreedyBot bot;
    bool playing = false;
};

}  // namespace enginetest
