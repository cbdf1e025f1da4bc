// gridfire-sim play end to end: the bot wins the first level headless in the real game, the
// game goes back to Idle, and the save file has moved on to the next level.

#include "app/sim/SimPlay.h"

#include <gtest/gtest.h>

#include "engine/storage/Config.h"
#include "engine/storage/SaveStore.h"
#include "game/Data.h"
#include "support/TempFolder.h"

namespace {

TEST(SimPlayTest, TheBotWinsTheFirstLevelAndTheSaveMovesOn) {
    // Declared first, so it is destroyed last: the store opened on this folder below is gone
    // before the folder object is.
    engine::testing::TempFolder folder;
    SimPlayOptions options;
    std::string error;
    ASSERT_TRUE(SimPlayOptions::Parse({"--level", "1", "--seed", "2", "--upgrades", "expected",
                                       "--data-dir", folder.Path().string(), "--json"},
                                      options, error))
        << error;
    // An empty result carries its reason in error, and the ASSERT below stops the test before an
    // empty report is dereferenced.
    const std::optional<nlohmann::json> report = SimPlay::Run(options, error);
    ASSERT_TRUE(report) << error;
    // The report is const, so [] cannot insert a missing key: each name read here must already be
    // in it.
    EXPECT_EQ((*report)["result"], "Win") << report->dump(2);
    EXPECT_EQ((*report)["levelName"], "meadow-01");
    EXPECT_EQ((*report)["errors"], 0);
    EXPECT_EQ((*report)["backInIdle"], true);
    EXPECT_GT((*report)["destroyed"].get<int>(), 0);
    EXPECT_GT((*report)["swipes"].get<int>(), 0) << "the first level cannot be won standing still";

    engine::Config config;
    // The same dataDir as the run was given, so the store below opens the save that run wrote.
    ASSERT_TRUE(
        config.Load(engine::Config::DefaultSettingsFile(), {{"dataDir", folder.Path().string()}}));
    engine::SaveStore::ForgetAll();
    engine::SaveStore store(config.MakeSaveSettings());
    ASSERT_TRUE(store.Exists());
    // The saved level counts from 0: winning level 1 (index 0) leaves 1, which is level 2. The
    // default of -1 tells a missing key from an unmoved 0.
    EXPECT_EQ(store.LoadInt(Data::level_save_key, -1), 1);
    engine::SaveStore::ForgetAll();
}

TEST(SimPlayTest, BadOptionsAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    // "1,2" has too few parts, while "1,-2,3" has all three but a negative one.
    const Case cases[] = {
        {{"--level", "0"}, "--level takes a level number from 1"},
        {{"--bot", "clever"}, "--bot is greedy or idle"},
        {{"--upgrades", "1,2"}, "--upgrades is none, expected or D,R,I"},
        {{"--upgrades", "1,-2,3"}, "--upgrades is none, expected or D,R,I"},
        {{"--max-seconds", "0"}, "--max-seconds takes seconds above 0"},
        {{"--screenshot-every", "2"}, "--screenshot-every takes seconds above 0 and a folder"},
        {{"--seed"}, "--seed needs a value"},
        {{"--fast"}, "play does not take \"--fast\""},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so an earlier message cannot satisfy a later check.
        SimPlayOptions options;
        std::string error;
        EXPECT_FALSE(SimPlayOptions::Parse(c.args, options, error)) << c.args[0];
        // A substring match: the message may hold more than the reason.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
