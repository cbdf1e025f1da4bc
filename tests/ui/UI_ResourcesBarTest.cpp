/*
 * Tests the bar that shows coins, gems and hearts. A setter without an argument writes the stored
 * balance at once; with a gain it writes balance minus gain and counts up to the balance over
 * stepped frames, so the balance must be updated before the call. The later tests cover
 * overlapping counts, pausing, resizing, hiding the bar midway and shortening long numbers.
 */
#include "ui/UI_ResourcesBar.h"

#include <gtest/gtest.h>

#include <string>

#include "game/Helper.h"
#include "ui/UITestScene.h"

namespace {

class UI_ResourcesBarTest : public uitest::UITest {};

TEST_F(UI_ResourcesBarTest, PlainSettersWriteTheAbbreviatedBalances) {
    data->Coins = 1500;
    data->Gems = 7;
    data->Hearts = 1235;
    bar->SetCoin();
    bar->SetGem();
    bar->SetHeart();
    EXPECT_EQ(textCoin->text, "1.5k");
    // Abbreviated values keep up to two decimals, rounded, without trailing zeros: 1235 becomes
    // 1.24k and 1500 becomes 1.5k.
    EXPECT_EQ(textGem->text, "7");
    EXPECT_EQ(textHeart->text, "1.24k");

    // Each setter writes its own counter only.
    data->Coins = 2000000;
    data->Gems = 0;
    bar->SetCoin();
    EXPECT_EQ(textCoin->text, "2m");
    EXPECT_EQ(textGem->text, "7");
}

TEST_F(UI_ResourcesBarTest, TheFirstIdleFillsTheCounters) {
    data->Coins = 50;
    data->Gems = 3;
    data->Hearts = 1;
    Enter(Data::GameState::Idle, Data::GameState::None);
    EXPECT_EQ(textCoin->text, "50");
    EXPECT_EQ(textGem->text, "3");
    EXPECT_EQ(textHeart->text, "1");
}

TEST_F(UI_ResourcesBarTest, ACountUpStartsFromTheOldBalanceAndEndsOnTheNewOne) {
    data->Coins = 125;
    bar->SetCoin(25);
    // 125 - 25 = 100 is written by the call itself, before any frame runs.
    EXPECT_EQ(textCoin->text, "100");
    engine.StepSeconds(0.25);
    // std::stoi is enough because values below 1000 carry no suffix.
    const int halfway = std::stoi(textCoin->text);
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 125);
    engine.StepSeconds(0.3);
    EXPECT_EQ(textCoin->text, "125");
}

TEST_F(UI_ResourcesBarTest, CountUpsSideBySideBothEndOnTheBalance) {
    data->Gems = 10;
    bar->SetGem(4);
    engine.StepSeconds(0.1);
    data->Gems = 30;
    // Starts from 30 - 20 = 10 while the first count, begun at 6, is still running. Whichever
    // finishes last must also leave 30.
    bar->SetGem(20);
    engine.StepSeconds(0.7);
    EXPECT_EQ(textGem->text, "30");
    data->Hearts = 5;
    bar->SetHeart(5);
    EXPECT_EQ(textHeart->text, "0");
    engine.StepSeconds(0.55);
    EXPECT_EQ(textHeart->text, "5");
}

TEST_F(UI_ResourcesBarTest, ACountUpHaltsWhileTheGameIsPaused) {
    data->Coins = 200;
    bar->SetCoin(100);
    engine::Time::SetTimeScale(0);
    engine.StepSeconds(1);
    EXPECT_EQ(textCoin->text, "100");
    engine::Time::SetTimeScale(1);
    engine.StepSeconds(0.55);
    EXPECT_EQ(textCoin->text, "200");
}

TEST_F(UI_ResourcesBarTest, SizeChangesDimAndShrinkThenRestore) {
    // The group is added before the first size change, which dims the bar through its alpha.
    auto* group = bar->gameObject()->AddComponent<engine::CanvasGroup>();
    bar->SetSmallSize();
    engine.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FLOAT_EQ(bar->transform()->LocalScale().x, 0.9f);
    bar->SetLargeSize();
    engine.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(bar->transform()->LocalScale().x, 1);
}

}  // namespace

// The bar is hidden during play: a gain counted while it is away, or a count-up it was in the
// middle of, still ends on the stored balance once it shows again.
TEST_F(UI_ResourcesBarTest, AHiddenBarShowsTheStoredBalancesWhenItComesBack) {
    data->Coins = 100;
    bar->SetCoin();
    data->Coins = 150;
    bar->SetCoin(50);
    engine.StepSeconds(0.2);
    bar->Hide();
    data->Gems = 4;
    {
        engine::LogCapture log;
        bar->SetGem(4);
        // The streamed message is evaluated only on failure, when the log holds at least one line,
        // so front() is not reached on an empty log.
        EXPECT_FALSE(log.ContainsError("Cannot start a routine")) << log.Lines().front().text;
    }
    engine.StepSeconds(1);
    bar->Show();
    EXPECT_EQ(textCoin->text, "150");
    EXPECT_EQ(textGem->text, "4");
    // Another second passes to catch a leftover count-up overwriting the restored texts.
    engine.StepSeconds(1);
    EXPECT_EQ(textCoin->text, "150");
    EXPECT_EQ(textGem->text, "4");
}

// A count too long for its pill loses decimals, cut rather than rounded, so it never shows more
// than is owned.
TEST(UI_ResourcesBarFitTest, LongCountsAreShortenedToFit) {
    // The expected texts have at most five characters: 12345 drops to 12.3k, while 1.23m keeps
    // both decimals. 987654321 gives 987m, where rounding would give 988m.
    const struct {
        int amount;
        const char* shown;
    } cases[] = {
        {0, "0"},           {999, "999"},        {1500, "1.5k"},
        {12345, "12.3k"},   {123456, "123k"},    {999999, "1000k"},
        {1234567, "1.23m"}, {987654321, "987m"}, {2147483647, "2.15b"},
        {-5000, "-5000"},
    };
    for (const auto& c : cases) EXPECT_EQ(UI_ResourcesBar::Fitted(c.amount), c.shown) << c.amount;
}
