/*
 * Plays a whole launch, from configuration to active scene, and checks that the start-up scene
 * leads to the tutorial without a save file and to the game scene with one. Save stores and
 * analytics are shared across engines, so the fixture resets them around each test and points the
 * configuration at an empty data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/analytics/Analytics.h"
#include "engine/analytics/JsonLinesSink.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Config.h"
#include "engine/storage/SaveStore.h"
#include "game/Data.h"
#include "game/StartupSceneLoader.h"
#include "support/TempFolder.h"

namespace {

class StartupSceneLoaderTest : public ::testing::Test {
protected:
    engine::testing::TempFolder scratch;
    void SetUp() override {
        // A folder of this run's own: runs side by side never share a save.
        folder = scratch.Path() / "data";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // A failure here is fatal and keeps the test body from running with a configuration that
        // lacks the folder override.
        ASSERT_TRUE(config.Load(engine::Config::DefaultSettingsFile(),
                                {{"dataDir", folder.string()}, {"saveIterations", "1000"}}))
            << config.Error();
        engine::SaveStore::ForgetAll();
        engine::Analytics::Main().Reset();
        engine::Analytics::Main().Initialize(engine::JsonLinesSink::InDataDir(folder));
    }

    void TearDown() override {
        engine::SaveStore::ForgetAll();
        engine::Analytics::Main().Reset();
        std::filesystem::remove_all(folder);
    }

    // The four scenes of the build, the start-up one with its loader.
    std::string Launch() {
        engine::Engine engine(config);
        auto& scenes = engine.Scenes();
        scenes.AddToBuild("00_Startup", [](engine::Scene& scene) {
            scene.CreateObject("Loader")->AddComponent<StartupSceneLoader>();
        });
        scenes.AddToBuild("01_Game", [](engine::Scene&) {});
        scenes.AddToBuild("UI", [](engine::Scene&) {});
        scenes.AddToBuild("03_Tutorial", [](engine::Scene&) {});
        // Index 0 is 00_Startup, the first scene added above, so the order of the AddToBuild calls
        // matters.
        scenes.LoadScene(0);
        // Leaves several frames for the loader to run and the scene change to finish.
        engine.StepFrames(5);
        // Returned as a string of its own, since the engine and its scenes end with this function.
        return scenes.ActiveScene()->Name();
    }

    std::filesystem::path folder;
    engine::Config config;
};

}  // namespace

TEST_F(StartupSceneLoaderTest, AFirstLaunchWithoutASaveFileOpensTheTutorial) {
    EXPECT_EQ(Launch(), "03_Tutorial");
    // Choosing the scene writes nothing.
    EXPECT_FALSE(std::filesystem::exists(folder / "save.gfs"));
}

TEST_F(StartupSceneLoaderTest, ALaunchWithASaveFileOpensTheGameScene) {
    {
        engine::Engine engine(config);
        ASSERT_TRUE(engine::SaveStore::For(Data::SaveSettings()).SaveInt(Data::coins_save_key, 70));
    }
    // Drops the store just written to, so the launch has to find the save through the file.
    engine::SaveStore::ForgetAll();
    EXPECT_EQ(Launch(), "01_Game");
}
