// The menu leads the player to what they can do, in the real scenes and through the real input:
// every option says what it opens, the badges count what the coins cover and the gifts ready,
// what cannot be paid is dimmed and says what is missing, and the dimmed continue says where
// hearts come from.

#include <gtest/gtest.h>

#include <string>

#include "content/Palette.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Text.h"
#include "support/GameSession.h"
#include "ui/AffordHint.h"
#include "ui/CommonUI.h"
#include "ui/LosePanel.h"
#include "ui/MenuBadges.h"
#include "ui/UI_Icon.h"
#include "ui/UI_IconAlert.h"
#include "ui/shop/DailyShopItem.h"
#include "ui/shop/ShopPanel.h"

namespace {

using State = Data::GameState;

class MenuGuidanceTest : public enginetest::GameSession {
protected:
    // The badge of an option's button: its count, or -1 while hidden.
    int Badge(int option) {
        UI_IconAlert* badge = Bar()->toolbarObjs.at(option)->_icon->alert.Get();
        if (!badge->alertObj->gameObject()->ActiveSelf()) return -1;
        return std::stoi(badge->countsTxt->text);
    }
    std::string Toast() { return Ui().commonUI->textToast->text; }
};

TEST_F(MenuGuidanceTest, EveryOptionSaysWhatItOpens) {
    for (const auto& button : Bar()->toolbarObjs) {
        EXPECT_EQ(button->_label->text, button->option.name);
        EXPECT_FALSE(button->_label->text.empty());
    }
}

// The Upgrades badge counts the rows whose next step the coins cover now; prices are the next
// level's, rounded up (1 coin at level 0, 2 at 1, 6 at 5, 21 at 10).
TEST_F(MenuGuidanceTest, TheUpgradesBadgeCountsTheStepsTheCoinsCover) {
    struct Case {
        int coins, damage, rate, income;
        int expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, -1}, {1, 0, 0, 0, 3},      {1, 1, 0, 0, 2},     {5, 5, 5, 0, 1},
        {6, 5, 5, 5, 3},  {20, 10, 10, 10, -1}, {21, 10, 10, 10, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins");
        data->Coins = c.coins;
        data->Damage = c.damage;
        data->Rate = c.rate;
        data->Income = c.income;
        Frame();
        EXPECT_EQ(Badge(kUpgrades), c.expected);
        EXPECT_EQ(MenuBadges::AffordableUpgrades(*data), std::max(c.expected, 0));
    }
}

TEST_F(MenuGuidanceTest, TheShopBadgeShowsWhileAGiftIsReady) {
    EXPECT_EQ(Badge(kShop), 3) << "a first launch has every gift ready";
    Open(kShop);
    Tap(In(kShop, "Card/CoinsGift/Claim"));
    Open(kMain);
    Frame();
    EXPECT_EQ(Badge(kShop), 2);
    // The claimed gift's button is greyed while it counts down.
    auto* shop = dynamic_cast<ShopPanel*>(PanelOf(kShop));
    EXPECT_EQ(shop->CoinsDailyItem->claimFace->color, Palette::UiDisabled);
    EXPECT_EQ(shop->GemsDailyItem->claimFace->color, Palette::UiButtonGreen);
}

TEST_F(MenuGuidanceTest, WhatCannotBePaidIsDimmedAndSaysWhatIsMissing) {
    data->Coins = 3;
    data->Damage = 5;  // the next step costs 6
    Open(kUpgrades);
    const engine::Transform* buy = In(kUpgrades, "Card/DamageRow/Buy");
    const AffordHint* hint = buy->gameObject()->GetComponent<AffordHint>();
    Frame();
    EXPECT_FLOAT_EQ(hint->face->alpha, AffordHint::dimmedAlpha);
    EXPECT_EQ(hint->price->color, Palette::UiWarning);
    Tap(buy);
    EXPECT_EQ(data->Damage, 5);
    EXPECT_EQ(data->Coins, 3);
    EXPECT_EQ(Toast(), "Need 3 more coins");
    // The rate's step costs 1: that row is lit.
    const AffordHint* rate =
        In(kUpgrades, "Card/RateRow/Buy")->gameObject()->GetComponent<AffordHint>();
    EXPECT_FLOAT_EQ(rate->face->alpha, 1);

    // A shop offer the gems cannot pay for.
    Open(kShop);
    Frame();
    const engine::Transform* offer = In(kShop, "Card/CoinsForGems/Buy");
    EXPECT_FLOAT_EQ(offer->gameObject()->GetComponent<AffordHint>()->face->alpha,
                    AffordHint::dimmedAlpha);
    Tap(offer);
    EXPECT_EQ(Toast(), "Need 5 more gems");
    EXPECT_EQ(data->Coins, 3);
}

TEST_F(MenuGuidanceTest, TheDimmedContinueSaysWhereHeartsComeFrom) {
    ASSERT_EQ(data->Hearts, 0);
    Tap(StartButton());
    ASSERT_TRUE(Until([&] { return State() == State::Result; }, 120));
    ASSERT_TRUE(Until([&] { return Shown(Ui().losePanel.Get()); }, 2));
    LosePanel* card = Ui().losePanel.Get();
    EXPECT_FALSE(card->ContinueButton->interactable);
    Tap(card->ContinueHint.Get());
    EXPECT_EQ(Toast(), LosePanel::noHeartText);
    EXPECT_EQ(State(), State::Result);
}

}  // namespace
