// The campaign over the first levels for one seed, as a player who spends evenly plays it: every
// level cleared within three tries and without a skip, no try longer than 240 game seconds, no boss
// fight longer than 120, the median level between 60 and 150 seconds. A whole campaign at full
// speed: "long".

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/sim/CampaignSeed.h"
#include "app/sim/SimCampaign.h"
#include "game/Data.h"

namespace {

TEST(Campaign, TheFirstTwentyLevelsHoldTheCurve) {
    CampaignOptions options;
    options.from = 1;
    options.to = 20;
    std::vector<nlohmann::json> lines;
    std::string error;
    ASSERT_TRUE(CampaignSeed::Run(
        options, 1, [&](const nlohmann::json& line) { lines.push_back(line); }, error))
        << error;
    ASSERT_EQ(lines.size(), 20u);
    for (const nlohmann::json& line : lines) {
        SCOPED_TRACE(line.dump());
        EXPECT_TRUE(line["won"].get<bool>());
        EXPECT_FALSE(line["skipped"].get<bool>());
        EXPECT_LE(line["tries"].get<int>(), 3);
        for (const auto& seconds : line["gameSeconds"]) EXPECT_LE(seconds.get<double>(), 240);
        // A boss fight worth having ends within two minutes, won or lost.
        for (const auto& seconds : line["bossSeconds"]) EXPECT_LE(seconds.get<double>(), 120);
        for (const auto& seconds : line["bossSeconds"]) EXPECT_LE(seconds.get<double>(), 120);
    }
    const nlohmann::json summary = SimCampaign::Summary(lines);
    EXPECT_GE(summary["medianLevelSeconds"].get<double>(), 60) << summary.dump();
    EXPECT_LE(summary["medianLevelSeconds"].get<double>(), 150) << summary.dump();
    EXPECT_EQ(summary["errors"], 0);
    // Spent as it goes: damage and rate kept level.
    EXPECT_LE(std::abs(lines.back()["damage"].get<int>() - lines.back()["rate"].get<int>()), 1);
}

// The human-paced player, spending evenly and never continuing, over the first thirty levels:
// the first ten won at the first try (one slip allowed) and lasting 60 to 90 s, then 80 % to
// 95 % of first tries won, and no try over 240 s.
TEST(Campaign, TheHumanPlayerMeetsTheRisingCurveOverTheFirstThirtyLevels) {
    CampaignOptions options;
    options.from = 1;
    options.to = 30;
    options.player = "human";
    options.pace = PlayerPace::Human();
    options.noContinue = true;
    std::vector<nlohmann::json> lines;
    std::string error;
    ASSERT_TRUE(CampaignSeed::Run(
        options, 1, [&](const nlohmann::json& line) { lines.push_back(line); }, error))
        << error;
    ASSERT_EQ(lines.size(), 30u);
    int earlyFirstTries = 0, laterFirstTries = 0;
    std::vector<double> early;
    for (const nlohmann::json& line : lines) {
        SCOPED_TRACE(line.dump());
        const int level = line["level"].get<int>();
        const bool firstTry = line["won"].get<bool>() && line["tries"].get<int>() == 1;
        (level <= 10 ? earlyFirstTries : laterFirstTries) += firstTry ? 1 : 0;
        EXPECT_EQ(line["continues"], 0);
        for (const auto& seconds : line["gameSeconds"]) EXPECT_LE(seconds.get<double>(), 240);
        // A boss fight worth having ends within two minutes, won or lost.
        for (const auto& seconds : line["bossSeconds"]) EXPECT_LE(seconds.get<double>(), 120);
        if (line["won"].get<bool>() && level <= 10)
            early.push_back(line["gameSeconds"].back().get<double>());
    }
    EXPECT_GE(earlyFirstTries, 9);
    // 11 to 30: 80 % to 95 % of first tries won.
    EXPECT_GE(laterFirstTries, 16);
    EXPECT_LE(laterFirstTries, 19);
    // The early levels' length: 60 to 90 s; the whole campaign's median within 60 to 150.
    std::sort(early.begin(), early.end());
    ASSERT_FALSE(early.empty());
    EXPECT_GE(early[early.size() / 2], 60);
    EXPECT_LE(early[early.size() / 2], 90);
    const double median = SimCampaign::Summary(lines)["medianLevelSeconds"].get<double>();
    EXPECT_GE(median, 60);
    EXPECT_LE(median, 150);
    EXPECT_EQ(SimCampaign::Summary(lines)["errors"], 0);
}

TEST(Campaign, WithoutUpgradesALevelOfTheFirstTenIsSkipped) {
    CampaignOptions options;
    options.from = 1;
    options.to = 10;
    options.spend = MenuChores::Spending::None;
    std::vector<nlohmann::json> lines;
    std::string error;
    ASSERT_TRUE(CampaignSeed::Run(
        options, 1, [&](const nlohmann::json& line) { lines.push_back(line); }, error))
        << error;
    const auto skipped = std::find_if(lines.begin(), lines.end(), [](const nlohmann::json& l) {
        return l["skipped"].get<bool>();
    });
    ASSERT_NE(skipped, lines.end());
    // Three losses, then the fourth start takes the SKIP the game offers.
    EXPECT_EQ((*skipped)["tries"], 4);
    EXPECT_EQ(lines.back()["damage"], 0);
}

// A new player who spends nothing until the menu's hand shows them, and follows it: the first
// win brings the hand, its BUY is their first upgrade, and the levels where a player who never
// spends is stopped are cleared.
TEST(Campaign, APlayerWhoFollowsTheHandIsNotStoppedEarly) {
    CampaignOptions options;
    options.from = 1;
    options.to = 5;
    options.spend = MenuChores::Spending::Taught;
    std::vector<nlohmann::json> lines;
    std::string error;
    ASSERT_TRUE(CampaignSeed::Run(
        options, 1, [&](const nlohmann::json& line) { lines.push_back(line); }, error))
        << error;
    ASSERT_EQ(lines.size(), 5u);
    // Nothing bought before the first win (the coins it started with all there); after it,
    // the hand's BUY and then the rest.
    EXPECT_GE(lines[0]["coinsBefore"].get<int>(), Data::startCoins);
    EXPECT_GT(lines[0]["damage"].get<int>(), 0);
    for (const nlohmann::json& line : lines) {
        SCOPED_TRACE(line.dump());
        EXPECT_TRUE(line["won"].get<bool>());
        EXPECT_FALSE(line["skipped"].get<bool>());
        EXPECT_EQ(line["errors"], 0);
    }
}

}  // namespace
