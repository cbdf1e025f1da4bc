// The balance bites: the greedy bot with the upgrades the balance expects wins the first ten
// levels cleanly, a player who never moves loses the first, and without upgrades the bot loses
// somewhere in levels 6 to 10. Whole levels at full speed: these carry the "long" label.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim/SimPlay.h"

namespace {

nlohmann::json Play(int level, uint64_t seed, const std::string& upgrades,
                    const std::string& bot = "greedy") {
    SimPlayOptions options;
    options.level = level;
    options.seed = seed;
    options.upgrades = upgrades;
    options.bot = bot;
    options.maxSeconds = 600;
    std::string error;
    const std::optional<nlohmann::json> report = SimPlay::Run(options, error);
    EXPECT_TRUE(report) << error;
    return report ? *report : nlohmann::json{};
}

struct Run {
    int level;
    uint64_t seed;
};

class ExpectedUpgrades : public ::testing::TestWithParam<Run> {};

TEST_P(ExpectedUpgrades, TheGreedyBotWinsWithoutAContinueOrAnError) {
    const nlohmann::json report = Play(GetParam().level, GetParam().seed, "expected");
    EXPECT_EQ(report["result"], "Win") << report.dump(2);
    EXPECT_EQ(report["continues"], 0);
    EXPECT_EQ(report["errors"], 0) << report.dump(2);
    EXPECT_EQ(report["backInIdle"], true);
}

std::vector<Run> FirstTenLevelsThreeSeeds() {
    std::vector<Run> runs;
    for (int level = 1; level <= 10; ++level) {
        for (uint64_t seed = 1; seed <= 3; ++seed) runs.push_back({level, seed});
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Levels, ExpectedUpgrades, ::testing::ValuesIn(FirstTenLevelsThreeSeeds()),
                         [](const ::testing::TestParamInfo<Run>& test) {
                             return "Level" + std::to_string(test.param.level) + "Seed" +
                                    std::to_string(test.param.seed);
                         });

TEST(Balance, APlayerWhoNeverMovesLosesTheFirstLevel) {
    const nlohmann::json report = Play(1, 1, "none", "idle");
    EXPECT_EQ(report["result"], "Lose") << report.dump(2);
}

class NoUpgrades : public ::testing::TestWithParam<uint64_t> {};

TEST_P(NoUpgrades, TheGreedyBotLosesOneOfLevelsSixToTen) {
    std::vector<std::string> results;
    for (int level = 6; level <= 10; ++level) {
        const nlohmann::json report = Play(level, GetParam(), "none");
        results.push_back(report["result"].get<std::string>());
        if (results.back() == "Lose") return;
    }
    ADD_FAILURE() << "won all of levels 6 to 10 without upgrades";
}

INSTANTIATE_TEST_SUITE_P(Seeds, NoUpgrades, ::testing::Values(1, 2, 3));

}  // namespace
