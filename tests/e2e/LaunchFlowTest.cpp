// The real launch, headless: a first launch ends in the tutorial, a later one in the game
// scene's Idle with the saved progress.

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "app/AppRunner.h"
#include "support/TempFolder.h"

namespace {

nlohmann::json RunAndReport(const std::filesystem::path& data, const std::filesystem::path& state,
                            std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless",  "--frames",   "180",         "--seed",
                                     "3",           "--data-dir", data.string(), "--state-json",
                                     state.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    AppOptions options;
    std::string error;
    EXPECT_TRUE(AppOptions::Parse(args, options, error)) << error;
    EXPECT_EQ(AppRunner::Run(options), 0);
    std::ifstream in(state);
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

TEST(LaunchFlowTest, FirstLaunchOpensTheTutorialAndALaterOneTheGameInIdle) {
    engine::testing::TempFolder folder;
    const auto data = folder / "data";

    const nlohmann::json first = RunAndReport(data, folder / "first.json");
    EXPECT_EQ(first["activeScene"], "03_Tutorial");

    // A run in the game scene saves the level counters on quit: from then on a save file exists.
    const nlohmann::json game = RunAndReport(data, folder / "game.json", {"--scene", "01_Game"});
    EXPECT_EQ(game["gameState"], "Idle");
    ASSERT_TRUE(std::filesystem::exists(data / "save.gfs"));

    const nlohmann::json later = RunAndReport(data, folder / "later.json");
    EXPECT_EQ(later["activeScene"], "01_Game");
    EXPECT_EQ(later["gameState"], "Idle");
    EXPECT_EQ(later["scenes"], nlohmann::json::array({"01_Game", "UI"}));
    EXPECT_EQ(later["progress"]["Coins"], 50);
    EXPECT_EQ(later["progress"]["CurrentLevel_Index"], 0);
}

TEST(LaunchFlowTest, LevelOptionStartsTheGameSceneOnThatLevel) {
    engine::testing::TempFolder folder;
    const nlohmann::json state =
        RunAndReport(folder / "data", folder / "state.json", {"--level", "3"});
    EXPECT_EQ(state["activeScene"], "01_Game");
    EXPECT_EQ(state["progress"]["CurrentLevel_Index"], 2);
}
