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
    EXPECT_EQ(textCoin->text, "100");
    engine.StepSeconds(0.25);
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
