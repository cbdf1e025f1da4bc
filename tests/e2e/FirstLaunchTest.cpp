// The first launch end to end: gridfire-sim tutorial plays the start-up scene, the tutorial and
// the game scene up to Idle as a player would and quits; a save file exists from then on, so the
// next launch of the game goes straight to the game scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/program/AppOptions.h"
#include "app/program/AppRunner.h"
#include "app/sim/SimTool.h"
#include "engine/storage/SaveStore.h"
#include "support/SimRun.h"
#include "support/TempFolder.h"

namespace {

using simtest::Output;
using simtest::Sim;

TEST(FirstLaunchTest, TheTutorialLeadsIntoTheGameAndTheNextLaunchGoesStraightThere) {
    engine::testing::TempFolder folder;
    const std::filesystem::path data = folder / "data";
    engine::SaveStore::ForgetAll();

    const Output tutorial = Sim({"tutorial", "--data-dir", data.string(), "--seed", "4", "--json"});
    ASSERT_EQ(tutorial.code, 0) << tutorial.err;
    const nlohmann::json report = nlohmann::json::parse(tutorial.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << tutorial.out;
    EXPECT_EQ(report["scenes"], nlohmann::json::array({"00_Startup", "03_Tutorial", "01_Game"}));
    EXPECT_EQ(report["loadedScenes"], nlohmann::json::array({"01_Game", "UI"}));
    EXPECT_EQ(report["gameState"], "Idle");
    EXPECT_EQ(report["saveFileExists"], true);
    EXPECT_EQ(report["drillSteps"], 4);
    EXPECT_EQ(report["errors"], 0);
    // Every lane the hand showed was reached by sliding there, and every shown button pressed.
    EXPECT_GE(report["swipes"].get<int>(), 3);
    EXPECT_GE(report["clicks"].get<int>(), 3);
    EXPECT_TRUE(std::filesystem::exists(data / "save.gfs"));

    engine::SaveStore::ForgetAll();
    AppOptions options;
    std::string error;
    const std::filesystem::path stateFile = folder / "state.json";
    ASSERT_TRUE(AppOptions::Parse({"--headless", "--frames", "180", "--seed", "4", "--data-dir",
                                   data.string(), "--state-json", stateFile.string()},
                                  options, error))
        << error;
    ASSERT_EQ(AppRunner::Run(options), 0);
    const nlohmann::json state = nlohmann::json::parse(std::ifstream(stateFile), nullptr, false);
    EXPECT_EQ(state["activeScene"], "01_Game");
    EXPECT_EQ(state["gameState"], "Idle");
    EXPECT_EQ(state["scenes"], nlohmann::json::array({"01_Game", "UI"}));
    EXPECT_EQ(state["progress"]["CurrentLevel_Index"], 0);

    // Not a first launch any more: the command says so and leaves the save alone.
    engine::SaveStore::ForgetAll();
    const std::uintmax_t saved = std::filesystem::file_size(data / "save.gfs");
    const Output again = Sim({"tutorial", "--data-dir", data.string()});
    EXPECT_EQ(again.code, 1);
    EXPECT_NE(again.err.find("already holds a save file"), std::string::npos) << again.err;
    EXPECT_EQ(std::filesystem::file_size(data / "save.gfs"), saved);
    engine::SaveStore::ForgetAll();
}

}  // namespace
