// The campaign's menu chores on the real interface: each spending habit leaves its own upgrade
// levels from the same coins, the balanced one stops buying income that cannot pay back, and the
// trades go through the Shop's own buttons on what the counters show.

#include "app/sim/MenuChores.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "app/sim/CampaignSeed.h"
#include "engine/core/WallClock.h"
#include "support/GameSession.h"
#include "ui/CommonUI.h"
#include "ui/UI_ResourcesBar.h"
#include "ui/shop/ShopPanel.h"

namespace {

using Resources = Data::ResourcesType;

class MenuChoresTest : public enginetest::GameSession {
protected:
    void TearDown() override {
        engine::WallClock::UseSystemClock();
        GameSession::TearDown();
    }
    UI_ResourcesBar* Counters() const {
        return UIManager::Instance()->uIRef->commonUI->resourcesBar.Get();
    }
    void Hold(int coins, int gems, int hearts) {
        data->Coins = coins;
        data->Gems = gems;
        data->Hearts = hearts;
        Counters()->SetCoin();
        Counters()->SetGem();
        Counters()->SetHeart();
    }
    bool ShopShown() {
        const ShopPanel* shop = engine.Scenes().FindFirstObjectOfType<ShopPanel>();
        return shop != nullptr && shop->Holder->gameObject()->ActiveInHierarchy();
    }
};

TEST_F(MenuChoresTest, TradesGemsAndSpareHeartsForCoinsThroughTheShopsButtons) {
    // The offers: 150 coins for 5 gems, 50 coins for a heart.
    Hold(0, 12, 5);
    EXPECT_EQ(MenuChores::TradeForCoins(engine, Resources::Gems, 0), 2);
    EXPECT_EQ(data->Gems, 2);
    EXPECT_EQ(data->Coins, 300);
    EXPECT_FALSE(ShopShown()) << "back to the main panel after trading";

    EXPECT_EQ(MenuChores::TradeForCoins(engine, Resources::Hearts, 3), 2);
    EXPECT_EQ(data->Hearts, 3) << "the hearts kept for continues stay";
    EXPECT_EQ(data->Coins, 400);
    EXPECT_EQ(MenuChores::TradeForCoins(engine, Resources::Hearts, 3), 0);
    EXPECT_FALSE(ShopShown());
}

TEST_F(MenuChoresTest, TradesOnWhatTheCounterShowsNotOnTheSave) {
    Hold(0, 10, 0);
    // The counter still counting up from an older balance: the player sees 4 gems.
    Counters()->textGem->text = "4";
    EXPECT_EQ(MenuChores::TradeForCoins(engine, Resources::Gems, 0), 0);
    EXPECT_EQ(data->Gems, 10);
    EXPECT_FALSE(ShopShown()) << "too few gems shown: the Shop is not even opened";
}

TEST_F(MenuChoresTest, BalancedBuysIncomeOnlyWhileItsNextStepPaysBack) {
    // Income well behind the gun, so it is the cheaper buy: its price stops at the ceiling.
    struct Case {
        std::optional<int> cardCoins;
        int levelsAhead;
        bool buysIncome;
    };
    // Income 30 shows 400 %: a card of 100 coins grows by 2.5 coins a level with a step of 25.
    const Case cases[] = {
        {std::nullopt, 1, true},  // no card seen yet
        {100, 10, true},          // 25 coins back in exactly ten levels
        {100, 9, false},
        {0, 90, false},  // a card that paid nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelsAhead);
        data->Damage = data->Rate = 40;
        data->Income = 30;
        data->Coins = 25;
        MenuChores chores;
        chores.See({c.cardCoins, c.levelsAhead});
        EXPECT_EQ(chores.IncomePaysBack(), c.buysIncome);
        chores.Spend(MenuChores::Spending::Balanced);
        EXPECT_EQ(data->Income, c.buysIncome ? 31 : 30);
    }
}

TEST_F(MenuChoresTest, TheCampaignsClockOpensTheGiftsAsASittingPlayerSeesThem) {
    // 100 levels of 100 s each in sittings of five with breaks: every gift about twice a day.
    engine::WallClock::SetFixed(engine::WallClock::SystemNow());
    MenuChores chores;
    ASSERT_TRUE(chores.Complete());
    EXPECT_EQ(chores.ClaimGifts(), 3) << "a new player's gifts are ready";
    int opened = 0;
    double seconds = 0;
    for (int level = 1; level <= 100; ++level) {
        const double pause = CampaignSeed::PauseAfterLevel(level);
        EXPECT_EQ(pause, level % 5 == 0 ? 60 + 4 * 3600 : 60) << level;
        engine::WallClock::Advance(100 + pause);
        seconds += 100 + pause;
        opened += chores.ClaimGifts();
    }
    const double days = seconds / 86400;
    EXPECT_NEAR(days, 3.5, 0.1);
    // Each of the three gifts once per 12 hours at most, and never a sitting's wait missed.
    EXPECT_EQ(opened, 3 * 6);
}

TEST_F(MenuChoresTest, EachHabitSpendsTheSameCoinsItsOwnWay) {
    struct Levels {
        int damage, rate, income;
    };
    std::map<std::string, Levels> after;
    for (const char* name : {"balanced", "damage", "none"}) {
        SCOPED_TRACE(name);
        const std::optional<MenuChores::Spending> habit = MenuChores::ParseSpending(name);
        ASSERT_TRUE(habit);
        EXPECT_EQ(MenuChores::Name(*habit), name);
        data->Damage = data->Rate = data->Income = 0;
        data->Coins = 20000;
        MenuChores chores;
        ASSERT_TRUE(chores.Complete());
        const int bought = chores.Spend(*habit);
        EXPECT_EQ(bought, data->Damage + data->Rate + data->Income);
        after[name] = {data->Damage, data->Rate, data->Income};
    }
    const Levels balanced = after["balanced"], damage = after["damage"], none = after["none"];
    EXPECT_LE(std::abs(balanced.damage - balanced.rate), 1);
    EXPECT_GT(balanced.income, 0);
    // Damage first: well ahead of rate, which only takes what damage's price leaves.
    EXPECT_GT(damage.damage, damage.rate + 2);
    EXPECT_GT(damage.rate, 0);
    EXPECT_EQ(damage.income, 0);
    EXPECT_GT(damage.damage, balanced.damage);
    EXPECT_EQ(none.damage + none.rate + none.income, 0);
    EXPECT_FALSE(MenuChores::ParseSpending("cheapest")) << "it bought what balanced buys";
}

}  // namespace
