// Authoring a level with --watch: the real game scene on a copy of the shipped levels, the
// level's file edited on disk while the game runs. A good edit is taken at the next idle and the
// menu's field shows it; a broken one is listed on screen and in the log and the old level stays.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Config.h"
#include "engine/storage/SaveStore.h"
#include "engine/tiles/Tilemap.h"
#include "game/Game_Manager.h"
#include "levels/GridPainter.h"
#include "levels/LevelController.h"
#include "levels/LevelWatcher.h"
#include "scenes/BuildList.h"
#include "scenes/GameScenes.h"
#include "support/TempFolder.h"
#include "ui/LevelProblemsBoard.h"

namespace {

using engine::testing::TempFolder;
using GameState = Data::GameState;

// Whether a line logged at that level holds the text.
bool Logged(const engine::LogCapture& log, engine::LogLevel level, const std::string& text) {
    for (const auto& line : log.Lines()) {
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

// The shipped game on a copy of the assets, started on the first level and left in its menu.
class LevelWatchTest : public ::testing::Test {
protected:
    LevelWatchTest() {
        std::filesystem::copy(GRIDFIRE_SOURCE_ASSETS, folder / "assets",
                              std::filesystem::copy_options::recursive);
    }

    void SetUp() override {
        engine::SaveStore::ForgetAll();
        Game_Manager::IsPlaying = false;
        Game_Manager::isGameSkipped = false;
        scenes::SetStartLevelOverride(0);
        scenes::RegisterBuildList(engine.Scenes());
        engine.Scenes().LoadScene(1);
        ASSERT_TRUE(
            engine.StepUntil([] { return Manager()->CurrentGameState() == GameState::Idle; }, 600));
        watcher = LevelWatcher::Install(levels);
        LevelProblemsBoard::Attach(*watcher);
        engine.StepFrames(1);
        original = Read();
    }
    void TearDown() override {
        engine.Quit();
        scenes::SetStartLevelOverride(std::nullopt);
        engine::SaveStore::ForgetAll();
    }

    static Game_Manager* Manager() {
        return engine::Engine::Current().Scenes().FindFirstObjectOfType<Game_Manager>();
    }
    static LevelController* Levels() {
        return engine::Engine::Current().Scenes().FindFirstObjectOfType<LevelController>();
    }
    static int GroundCells() {
        auto* painter = engine::Engine::Current().Scenes().FindFirstObjectOfType<GridPainter>();
        return static_cast<int>(painter->PlayTilemap.Get()->TileCount());
    }
    LevelProblemsBoard* Board() {
        return engine.Scenes().FindFirstObjectOfType<LevelProblemsBoard>();
    }

    nlohmann::json Read() const { return nlohmann::json::parse(TempFolder::ReadBytes(levelFile)); }
    void Write(const nlohmann::json& level) { TempFolder::WriteBytes(levelFile, level.dump(2)); }
    void Write(const std::string& text) { TempFolder::WriteBytes(levelFile, text); }
    // The first level's ground with one cell more: the gap in its top row filled.
    nlohmann::json WithGapFilled() const {
        nlohmann::json level = original;
        level["Waves"][0]["cells"].push_back({1, 1, 0});
        return level;
    }

    TempFolder folder;
    const std::filesystem::path levels = folder / "assets" / "levels";
    const std::filesystem::path levelFile = levels / "meadow-01.json";
    engine::Engine engine{[this] {
        engine::Config config;
        config.Load(folder / "assets" / "config" / "settings.json",
                    {{"dataDir", (folder / "data").string()},
                     {"assetsDir", (folder / "assets").string()},
                     {"saveIterations", "1000"}});
        return config;
    }()};
    LevelWatcher* watcher = nullptr;
    nlohmann::json original;
};

}  // namespace

TEST_F(LevelWatchTest, AnEditIsTakenAtTheNextIdleAndTheFieldShowsIt) {
    ASSERT_EQ(GroundCells(), 5);
    Write(WithGapFilled());
    engine::LogCapture log;
    engine.StepSeconds(1);
    EXPECT_EQ(watcher->Reloads(), 1);
    EXPECT_EQ(GroundCells(), 6);
    EXPECT_EQ(Levels()->currentLevel->Waves[0].cells.size(), 6u);
    EXPECT_TRUE(Logged(log, engine::LogLevel::Info,
                       "Levels reloaded: the level catalogue in " + levels.string()));
    EXPECT_FALSE(Board()->Shown());
    // Nothing changes again until the files do.
    engine.StepSeconds(1);
    EXPECT_EQ(watcher->Reloads(), 1);
}

TEST_F(LevelWatchTest, AnEditDuringPlayWaitsForTheMenu) {
    Manager()->StartGame(Data::GameStartType::NewGame);
    ASSERT_EQ(Manager()->CurrentGameState(), GameState::Game);
    const auto* playing = Levels()->currentLevel.get();
    Write(WithGapFilled());
    engine.StepSeconds(2);
    EXPECT_TRUE(watcher->Pending());
    EXPECT_EQ(watcher->Reloads(), 0);
    EXPECT_EQ(Levels()->currentLevel.get(), playing);

    Manager()->ReturnToMain();
    engine.StepFrames(1);
    EXPECT_FALSE(watcher->Pending());
    EXPECT_EQ(watcher->Reloads(), 1);
    EXPECT_EQ(Levels()->currentLevel->Waves[0].cells.size(), 6u);
    EXPECT_EQ(GroundCells(), 6);
}

TEST_F(LevelWatchTest, ABrokenEditIsShownAndTheLastGoodLevelStays) {
    const auto* good = Levels()->currentLevel.get();
    nlohmann::json broken = original;
    broken["Waves"][0]["SpawnPoints"] = {0, 5};
    Write(broken);
    engine::LogCapture log;
    engine.StepSeconds(1);

    EXPECT_EQ(watcher->Reloads(), 0);
    ASSERT_EQ(watcher->Problems().size(), 1u);
    const std::string problem = watcher->Problems()[0].ToString();
    EXPECT_EQ(problem,
              "meadow-01.json: Waves[0].SpawnPoints[1]: column 5 lies outside columns 0 .. 2");
    EXPECT_TRUE(Logged(log, engine::LogLevel::Error, "Level edit not taken: "));
    EXPECT_TRUE(Logged(log, engine::LogLevel::Error, problem));
    ASSERT_TRUE(Board()->Shown());
    EXPECT_EQ(Board()->Lines().front(), "Level edit not taken (1 problem)");
    EXPECT_EQ(Board()->Lines()[1].rfind("- meadow-01.json: Waves[0].SpawnPoints[1]:", 0), 0u);
    // The old level is the one in play, and a game on it still starts.
    EXPECT_EQ(Levels()->currentLevel.get(), good);
    EXPECT_EQ(GroundCells(), 5);

    // A file that is not even JSON is reported the same way.
    Write(std::string("{ \"Waves\": [ "));
    engine.StepSeconds(1);
    ASSERT_EQ(watcher->Problems().size(), 1u);
    EXPECT_EQ(watcher->Problems()[0].file, "meadow-01.json");
    EXPECT_EQ(Levels()->currentLevel.get(), good);

    // Fixed: taken, and the board goes.
    Write(WithGapFilled());
    engine.StepSeconds(1);
    EXPECT_TRUE(watcher->Problems().empty());
    EXPECT_FALSE(Board()->Shown());
    EXPECT_EQ(watcher->Reloads(), 1);
    EXPECT_EQ(GroundCells(), 6);
    Manager()->StartGame(Data::GameStartType::NewGame);
    EXPECT_EQ(Manager()->CurrentGameState(), GameState::Game);
}
