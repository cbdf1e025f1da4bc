// The campaign over the first twenty levels for one seed, as a player who spends evenly plays
// it: every level cleared within three tries and without a skip, no try longer than 240 game
// seconds, no boss fight longer than 120, the median level between 60 and 150 seconds. A whole
// campaign at full speed: "long".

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
        for (const auto& seconds : line["bossSeconds"]) EXPECT_LE(seconds.get<double>(), 120);
    }
    const nlohmann::json summary = SimCampaign::Summary(lines);
    EXPECT_GE(summary["medianLevelSeconds"].get<double>(), 60) << summary.dump();
    EXPECT_LE(summary["medianLevelSeconds"].get<double>(), 150) << summary.dump();
    EXPECT_EQ(summary["errors"], 0);
    // Spent as it goes: damage and rate kept level.
    EXPECT_LE(std::abs(lines.back()["damage"].get<int>() - lines.back()["rate"].get<int>()), 1);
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
