// The campaign's spending habits, pressing the real upgrade rows of the real interface: each
// habit leaves its own upgrade levels from the same coins.

#include "app/sim/MenuChores.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "support/GameSession.h"

namespace {

class MenuChoresTest : public enginetest::GameSession {};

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
