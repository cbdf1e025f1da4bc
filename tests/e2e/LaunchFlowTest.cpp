// The real launch, headless: a first launch ends in the tutorial, a later one in the game
// scene's Idle with the saved progress.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/program/AppOptions.h"
#include "app/program/AppRunner.h"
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
    // The tutorial saves nothing: quit before its end, the next launch is a first one again.
    EXPECT_FALSE(std::filesystem::exists(data / "save.gfs"));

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

TEST(LaunchFlowTest, ABrokenLevelCatalogueStopsTheStartWithEveryProblemNamed) {
    engine::testing::TempFolder folder;
    const std::filesystem::path assets = folder / "assets";
    std::filesystem::copy(GRIDFIRE_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
    const nlohmann::json catalogue =
        nlohmann::json::parse(std::ifstream(assets / "levels" / "catalogue.json"));
    const std::string first = catalogue["groups"][0]["levels"][0].get<std::string>() + ".json";
    nlohmann::json level = nlohmann::json::parse(std::ifstream(assets / "levels" / first));
    level.erase("BaseCells");
    level["blocks"] = nlohmann::json::array();
    std::ofstream(assets / "levels" / first) << level.dump(2);

    AppOptions options;
    std::string error;
    ASSERT_TRUE(AppOptions::Parse({"--headless", "--frames", "5", "--data-dir",
                                   (folder / "data").string(), "--assets-dir", assets.string()},
                                  options, error))
        << error;
    ::testing::internal::CaptureStderr();
    const int code = AppRunner::Run(options);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(code, 0);
    EXPECT_NE(message.find("gridfire: the level catalogue in "), std::string::npos) << message;
    EXPECT_NE(message.find(first + ": BaseCells: is missing"), std::string::npos) << message;
    EXPECT_NE(message.find(first + ": blocks: names no block kind"), std::string::npos) << message;
    // Nothing started, so nothing was saved.
    EXPECT_FALSE(std::filesystem::exists(folder / "data"));
}

TEST(LaunchFlowTest, TheGameSceneIdlesOverTheFirstLevelsGround) {
    engine::testing::TempFolder folder;
    const nlohmann::json state =
        RunAndReport(folder / "data", folder / "state.json", {"--scene", "01_Game"});
    const nlohmann::json catalogue = nlohmann::json::parse(
        std::ifstream(std::filesystem::path(GRIDFIRE_SOURCE_ASSETS) / "levels" / "catalogue.json"));
    const std::string first = catalogue["groups"][0]["levels"][0].get<std::string>();
    const nlohmann::json level = nlohmann::json::parse(std::ifstream(
        std::filesystem::path(GRIDFIRE_SOURCE_ASSETS) / "levels" / (first + ".json")));

    EXPECT_EQ(state["gameState"], "Idle");
    EXPECT_EQ(state["level"], first);
    EXPECT_EQ(state["groundCells"], level["Waves"][0]["cells"].size());
    // 180 frames are well past the half-second glide: the ground's squares (x -1.28 .. 2.56
    // on the first level) are centred across the view.
    EXPECT_FLOAT_EQ(state["camera"]["x"].get<float>(), 0.64f);
}

// Ctrl-C or SIGTERM ends a headless run the way closing the window ends a windowed one: through
// the quit, which saves the level counters of the game START began.
TEST(LaunchFlowTest, ASignalEndsARunThroughTheQuitThatSavesTheCounters) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        engine::testing::TempFolder folder;
        const auto data = folder / "data";
        const auto script = folder / "start.txt";
        // START, at the bottom of the main panel.
        std::ofstream(script) << "t1 click 540 1470\n";
        const auto shots = folder / "shots";
        AppOptions options;
        std::string error;
        // A screenshot every 2 s tells the stopper that the click at 1 s has been made.
        ASSERT_TRUE(AppOptions::Parse({"--headless", "--scene", "01_Game", "--frames", "100000000",
                                       "--seed", "1", "--data-dir", data.string(), "--input",
                                       script.string(), "--screenshot-every", "2", shots.string()},
                                      options, error))
            << error;
        std::thread stopper([signal, shots] {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
            std::error_code ec;
            while (std::chrono::steady_clock::now() < giveUp &&
                   (!std::filesystem::exists(shots, ec) || std::filesystem::is_empty(shots, ec))) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            std::raise(signal);
        });
        const int code = AppRunner::Run(options);
        stopper.join();
        EXPECT_EQ(code, 0);

        const nlohmann::json later =
            RunAndReport(data, folder / "later.json", {"--scene", "01_Game"});
        EXPECT_EQ(later["progress"]["currentLevel_played_Counts"], 1);
    }
}

// A run is its seed and its input: the same twice gives the same picture, effects and all.
TEST(LaunchFlowTest, TheSameSeedAndInputGiveByteIdenticalScreenshots) {
    engine::testing::TempFolder folder;
    const auto script = folder / "play.txt";
    // START, then a few slides while the gun fires: hits, kills, popups, shakes.
    std::ofstream(script) << "t1 click 540 1470\nt6 swipe Down\nt9 swipe Right\nt12 swipe Up\n";
    auto run = [&](const std::string& name) {
        const auto shot = folder / (name + ".png");
        AppOptions options;
        std::string error;
        EXPECT_TRUE(AppOptions::Parse({"--headless", "--level", "1", "--seed", "7", "--frames",
                                       "1000", "--input", script.string(), "--data-dir",
                                       (folder / name).string(), "--screenshot", shot.string()},
                                      options, error))
            << error;
        EXPECT_EQ(AppRunner::Run(options), 0);
        std::ifstream in(shot, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string first = run("first");
    const std::string second = run("second");
    ASSERT_GT(first.size(), 1000u);
    EXPECT_TRUE(first == second);
}
