/*
 * Feeds hand-made campaign records to the CampaignBands reports and looks for exact pieces of the
 * text that comes back. The tests build their records as JSON with one shared helper, change
 * fields where needed, and pass the whole list to a report in one call. The inputs are small and
 * regular, so each expected figure can be worked out by hand from the loops that made the records.
 */
#include "app/sim/CampaignBands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One level's record as the campaign writes it.
nlohmann::json Line(int level, int seed, int tries, bool won, double seconds, double boss = 0,
                    double closest = 3) {
    nlohmann::json gameSeconds = nlohmann::json::array();
    nlohmann::json bossSeconds = nlohmann::json::array();
    nlohmann::json near = nlohmann::json::array();
    for (int t = 0; t < tries; ++t) {
        gameSeconds.push_back(seconds);
        bossSeconds.push_back(boss);
        // Every try but the last gets 0 and the last gets the given value, so two tries give 0 and
        // 3.
        near.push_back(t + 1 < tries ? 0.0 : closest);
    }
    // The default coins mean 30 earned (10 to 40) and 35 spent (40 to 5); the expected coin
    // columns rest on these.
    return {{"level", level},
            {"seed", seed},
            {"tries", tries},
            {"won", won},
            {"skipped", !won},
            {"continues", 0},
            {"gameSeconds", gameSeconds},
            {"bossSeconds", bossSeconds},
            {"closestSeconds", near},
            {"coinsBefore", 10},
            {"coinsAfter", 40},
            {"coinsLeft", 5}};
}

// A plain substring match: a row cut short in an expectation leaves its later columns unchecked.
bool Says(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(CampaignBands, AddsUpEachBandAndChecksTheGoals) {
    std::vector<nlohmann::json> lines;
    // Levels 1-10: every first try won, 70 s each; 11-20: one seed of two loses its first try
    // at every level, and level 15 is a boss level of 50 s.
    for (int level = 1; level <= 20; ++level) {
        for (int seed = 1; seed <= 2; ++seed) {
            const bool slip = level > 10 && seed == 2;
            lines.push_back(
                Line(level, seed, slip ? 2 : 1, true, 70 + level, level == 15 ? 50 : 0));
        }
    }
    const std::string table = CampaignBands::Table(lines);
    // Game time is 70 plus the level, so the band runs from 71 to 80 s with 75 and 76 in the
    // middle, shown as 76. Twenty records at 30 coins earned and 35 spent give 600 / 700.
    EXPECT_TRUE(Says(table, "| 1-10 | 20 | 100 % | 76 | - | - | 3.0 | 0 | 600 / 700 |")) << table;
    // Seed 2 loses ten of the twenty first tries. Level 15 alone has boss time, and one of its two
    // seeds slipped there, hence the second 50 %.
    EXPECT_TRUE(Says(table, "| 11-20 | 20 | 50 % | 86 | 50 % | 50 |")) << table;
    // The wider band is printed although the records stop at level 20, so it counts the same
    // twenty.
    EXPECT_TRUE(Says(table, "| **11-40** | 20 | 50 % |")) << table;
    EXPECT_FALSE(Says(table, "41-70")) << "no band past the last level";

    const std::string goals = CampaignBands::Goals(lines);
    EXPECT_TRUE(Says(goals, "- met: first tries won on levels 1-10 within 95 % to 100 % (100 %)"))
        << goals;
    EXPECT_TRUE(Says(goals,
                     "- **not met**: first tries won on levels 11-40 within 80 % to 95 % "
                     "(50 %)"))
        << goals;
    EXPECT_TRUE(Says(goals, "- met: no band easier than the one before (100 %, 50 %)")) << goals;
    EXPECT_TRUE(Says(goals, "- met: the median level of 1-10 lasts 60 to 90 s (76 s)")) << goals;
    EXPECT_TRUE(Says(goals, "- met: no boss fight over 120 s (longest 50 s)")) << goals;
}

TEST(CampaignBands, NamesTheLevelsFromTwentyOneThatNoSeedLost) {
    std::vector<nlohmann::json> lines;
    for (int level = 19; level <= 24; ++level) {
        lines.push_back(Line(level, 1, 1, true, 100));
        lines.push_back(Line(level, 2, level == 22 ? 2 : 1, true, 100));
    }
    const std::string goals = CampaignBands::Goals(lines);
    // Only seed 2 at level 22 needs a second try. Levels 19 and 20 were never lost either, but
    // they lie below the goal's range and must not be listed.
    EXPECT_TRUE(Says(goals,
                     "**not met**: every level from 21 on lost at the first try by some "
                     "seed (never lost: 21, 23, 24)"))
        << goals;
}

}  // namespace

TEST(CampaignBands, SumsTheEconomyPerBandAndShowsWhereEachRowEnds) {
    std::vector<nlohmann::json> lines;
    for (int level = 1; level <= 12; ++level) {
        for (int seed = 1; seed <= 3; ++seed) {
            nlohmann::json line = Line(level, seed, 1, true, 70);
            // 30 coins from the card, 20 from the Shop, 45 spent: 10 -> 15 left.
            line["coinsAfter"] = 40;
            line["shopCoins"] = 20;
            line["upgradeCoins"] = 45;
            line["coinsLeft"] = 15;
            line["damage"] = level + seed;
            line["rate"] = level;
            line["income"] = 2 * level;
            line["giftsClaimed"] = 3;
            line["trades"] = seed;
            line["gems"] = 1;
            line["hearts"] = 4;
            lines.push_back(line);
        }
    }
    const std::string table = CampaignBands::Economy(lines);
    // Thirty records give 30 x 30, 30 x 20 and 30 x 45 coins. The upgrade levels are those at
    // level 10, not sums: damage is 11, 12 and 13 over the seeds, shown as 12.
    EXPECT_TRUE(Says(table, "| 1-10 | 900 | 600 | 1350 | 12 / 10 / 20 | 3 / 2 | 1 / 4 |")) << table;
    EXPECT_TRUE(Says(table, "| 11-12 | 180 | 120 | 270 | 14 / 12 / 24 |")) << table;
    // Records from before the chores were counted: their coins are the cards'.
    const std::string old = CampaignBands::Economy({Line(1, 1, 1, true, 70)});
    // Missing shop coins count as 0 and spending comes from the balance, 40 - 5 = 35; the other
    // missing fields show as dashes, not zeros.
    EXPECT_TRUE(Says(old, "| 1-1 | 30 | 0 | 35 | - / - / - | - / - | - / - |")) << old;
}

TEST(CampaignBands, TellsWhenEachIncomeStepPaysBack) {
    // One seed, five levels of 40 destroyed blocks: a step returns 4 coins a level.
    std::vector<nlohmann::json> lines;
    // Income level held after each level's shopping; the repeated 12 means nothing was bought
    // after level 5.
    const int income[] = {9, 10, 11, 12, 12};
    for (int level = 1; level <= 5; ++level) {
        nlohmann::json line = Line(level, 1, 1, true, 70);
        line["income"] = income[level - 1];
        line["blocksDestroyed"] = nlohmann::json::array({40});
        lines.push_back(line);
    }
    const std::string text = CampaignBands::IncomePayback(lines);
    // Steps 0-8 (1 to 14 coins) after level 1 pay back by level 5; step 9 after level 2 costs
    // 18, 12 coins come back by level 5; steps 10 and 11 (21, 25 coins) after 3 and 4 neither.
    EXPECT_TRUE(Says(text,
                     "- income steps bought: 12, the last after level 4; not paid back by "
                     "level 5: 3 (bought after level 2, 3, 4)"))
        << text;
    // A tenth step bought right after level 1 would have four levels to earn in, 4 x 4 = 16 coins,
    // still short of its price of 18.
    EXPECT_TRUE(Says(text,
                     "- the next income step after level 1: income 9, price 18, returns 16 "
                     "by level 5, never paid back"))
        << text;
}
