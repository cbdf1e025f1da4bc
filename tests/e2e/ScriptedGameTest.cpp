// A whole game through the input a player gives: taps on the menu's and the cards' buttons,
// keys for the pause, swipes for the piece. The save starts with one heart for the continue.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GreedyBot.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/FrameRenderer.h"
#include "engine/storage/SaveStore.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/WidgetRaycaster.h"
#include "game/Data.h"
#include "game/Game_Manager.h"
#include "levels/LevelController.h"
#include "platform/null/OffscreenRenderBackend.h"
#include "progress/DataController.h"
#include "scenes/BuildList.h"
#include "support/EngineFixture.h"
#include "ui/LosePanel.h"
#include "ui/MainPanel.h"
#include "ui/PlayPanel.h"
#include "ui/Toolbar.h"
#include "ui/UIManager.h"
#include "ui/WinPanel.h"

namespace {

using State = Data::GameState;
using Start = Data::GameStartType;

// Set GRIDFIRE_E2E_SHOTS to a folder to get a PNG every second of real time.
const char* ShotsFolder() {
    return std::getenv("GRIDFIRE_E2E_SHOTS");
}

class ScriptedGameTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        // An earlier session left one heart.
        engine::SaveStore::ForgetAll();
        {
            engine::SaveStore store(engine.Settings().MakeSaveSettings());
            ASSERT_TRUE(store.SaveInt(Data::hearts_save_key, 1));
        }
        engine::SaveStore::ForgetAll();
        Game_Manager::IsPlaying = false;
        Game_Manager::isGameSkipped = false;
        if (const char* folder = ShotsFolder()) {
            std::filesystem::create_directories(folder);
            std::string error;
            backend = platform::OffscreenRenderBackend::Create({540, 960},
                                                               engine.Settings().FontPath(), error);
            ASSERT_TRUE(backend) << error;
            engine::FrameRenderer::Install(engine, *backend, false);
        }
        scenes::RegisterBuildList(engine.Scenes());
        engine.Scenes().LoadScene(1);
        ASSERT_TRUE(
            Until([] { return Game_Manager::Instance()->CurrentGameState() == State::Idle; }, 10));
        manager = Game_Manager::Instance();
        data = DataController::Instance();
        // Past the toolbar's slide-in.
        Run(0.6);
    }

    void TearDown() override { engine::SaveStore::ForgetAll(); }

    // Frames until the condition holds, at most `seconds`; the bot plays when asked.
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
            backend->SavePng(std::filesystem::path(ShotsFolder()) / name);
        }
    }

    // A finger on the button's centre, lifted on the next frame, through the real input path.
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
    void Key(const char* key) {
        engine::Input::Current().KeyDown(key);
        Frame();
        engine::Input::Current().KeyUp(key);
        Frame();
    }

    UIRef& Ui() { return *UIManager::Instance()->uIRef.Get(); }
    bool Shown(const UI_Panel* panel) { return panel->Holder->gameObject()->ActiveSelf(); }
    engine::Button* StartButton() {
        Toolbar* bar = Ui().MainToolbar.Get();
        for (const auto& option : bar->options) {
            if (auto* main = dynamic_cast<MainPanel*>(option.Panel.Get()))
                return main->Holder->gameObject()->GetComponentInChildren<engine::Button>();
        }
        return nullptr;
    }

    std::unique_ptr<platform::OffscreenRenderBackend> backend;
    Game_Manager* manager = nullptr;
    DataController* data = nullptr;
    GreedyBot bot;
    bool playing = false;
};

TEST_F(ScriptedGameTest, StartPauseLoseContinueRetryWinAndBackToTheMenu) {
    ASSERT_EQ(data->Hearts, 1);
    const int coinsBefore = data->Coins;

    // START on the main panel.
    Tap(StartButton());
    ASSERT_EQ(manager->CurrentGameState(), State::Game);
    EXPECT_TRUE(Shown(Ui().playPanel.Get()));

    // Escape pauses under the cover, P resumes.
    Run(1.5);
    Key("Escape");
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_TRUE(Ui().playPanel->PauseCover->ActiveSelf());
    Key("P");
    EXPECT_EQ(engine::Time::TimeScale(), 1);

    // Standing still on the first level loses it.
    ASSERT_TRUE(Until([&] { return manager->CurrentGameState() == State::Result; }, 120));
    EXPECT_EQ(LevelController::Instance()->Result(), Data::ResultType::Lose);
    ASSERT_TRUE(Until([&] { return Shown(Ui().losePanel.Get()); }, 2));

    // CONTINUE, paid with the saved heart.
    Tap(Ui().losePanel->ContinueButton.Get());
    EXPECT_EQ(manager->CurrentStartGameType(), Start::Continue);
    EXPECT_EQ(data->Hearts, 0);
    EXPECT_FALSE(Shown(Ui().losePanel.Get()));

    // Lost again: no second continue in this attempt, so RETRY.
    ASSERT_TRUE(Until([&] { return manager->CurrentGameState() == State::Result; }, 120));
    ASSERT_TRUE(Until([&] { return Shown(Ui().losePanel.Get()); }, 2));
    EXPECT_FALSE(Ui().losePanel->ContinueButton->gameObject()->ActiveSelf());
    Tap(Ui().losePanel->RetryButton.Get());
    EXPECT_EQ(manager->CurrentStartGameType(), Start::Retry);

    // This time the piece swipes to the blocks' lanes and the level is won.
    playing = true;
    ASSERT_TRUE(Until([&] { return manager->CurrentGameState() == State::Result; }, 300));
    playing = false;
    ASSERT_EQ(LevelController::Instance()->Result(), Data::ResultType::Win);
    ASSERT_TRUE(Until([&] { return Shown(Ui().winPanel.Get()); }, 2));

    // OK credits the coins and goes back to the menu, on the next level.
    Tap(Ui().winPanel->OKButton.Get());
    ASSERT_TRUE(Until([&] { return manager->CurrentGameState() == State::Idle; }, 3));
    EXPECT_GT(data->Coins, coinsBefore);
    EXPECT_EQ(data->CurrentLevel_Index, 1);
    Run(0.6);
    EXPECT_TRUE(Shown(Ui().MainToolbar.Get()));
    EXPECT_FALSE(Shown(Ui().winPanel.Get()));

    // The save holds it: a later launch finds the next level and the heart spent.
    engine::SaveStore::ForgetAll();
    engine::SaveStore store(engine.Settings().MakeSaveSettings());
    EXPECT_EQ(store.LoadInt(Data::level_save_key, -1), 1);
    EXPECT_EQ(store.LoadInt(Data::hearts_save_key, -1), 0);
    EXPECT_EQ(store.LoadInt(Data::coins_save_key, -1), data->Coins);
}

}  // namespace
