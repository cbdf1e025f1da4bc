/*
 * Checks the rows of the upgrades panel: the percentages and price each one shows, what a tap on
 * its button charges, and how prices behave at the top of their range. Tests write the levels and
 * coins straight into the player data, show the panel to refresh its rows, and then read the row's
 * texts or tap its button. The price follows from the current level and is worked out again on
 * purchase, so a row's displayed price may lag behind. Balances and levels are also read back from
 * the saved file, which must change only when a purchase goes through.
 */
#include "ui/shop/UpgradeObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Transform.h"
#include "engine/storage/SaveStore.h"
#include "progress/ProgressLimits.h"
#include "scenes/ShopLayout.h"
#include "ui/UITestScene.h"

namespace {

using Upgrade = Data::UpgradeType;

// The upgrades panel as the menu lays it out, over the test interface.
class UpgradeObjectTest : public uitest::UITest {
protected:
    UI_Panel* panel = nullptr;

    // Loaded stores are dropped before the panel is built, so that it does not start on values
    // kept in memory by an earlier test.
    void SetUp() override {
        UITest::SetUp();
        engine::SaveStore::ForgetAll();
        panel = scenes::ui::MakeUpgradesPanel(root->transform());
    }
    void TearDown() override {
        engine::SaveStore::ForgetAll();
        UITest::TearDown();
    }

    // Looks the row up by its object name under the panel's card and returns null if it is not
    // there. The tests use the result unchecked, so the name must match the layout.
    UpgradeObject* Row(const char* name) const {
        engine::Transform* node = panel->Holder->transform()->Find(std::string("Card/") + name);
        return node != nullptr ? node->gameObject()->GetComponent<UpgradeObject>() : nullptr;
    }
    // Needs a row with a "Buy" child that carries a button; none of the steps is checked for null.
    static void Buy(UpgradeObject* row) {
        row->transform()->Find("Buy")->gameObject()->GetComponent<engine::Button>()->InvokeClick();
    }
    // Joins the current percentage, the next one and the price, as in "100% 110% 1", so that one
    // comparison covers the whole row.
    static std::string Texts(const UpgradeObject* row) {
        return row->text_PreviousValue->text + " " + row->text_CurrentValue->text + " " +
               row->text_Price->text;
    }
    // Returns -1 for a key never written, and reads through its own store so that the answer comes
    // from the saved data.
    static int SavedInt(const std::string& key) {
        engine::SaveStore store(Data::SaveSettings());
        return store.LoadInt(key, -1);
    }
};

TEST_F(UpgradeObjectTest, EachRowShowsItsOwnLevelAndPriceWhenShown) {
    // Price: 1 + 0.2 x level squared, rounded up to whole coins; income's stops at 25.
    struct Priced {
        int level;
        const char* texts;
        // Null where the income row shows the same as the others, which holds until the price
        // passes 25.
        const char* incomeTexts;
    };
    // Level 3 gives 1 + 0.2 x 9 = 2.8, rounded up to 3. Level 11 gives 25.2 and so 26, where
    // income stops at 25, and level 100 gives 2001, shown as "2k". The percentage is 100 plus 10
    // for each level.
    const Priced cases[] = {
        {0, "100% 110% 1", nullptr},
        {1, "110% 120% 2", nullptr},
        {2, "120% 130% 2", nullptr},
        {3, "130% 140% 3", nullptr},
        {4, "140% 150% 5", nullptr},
        {5, "150% 160% 6", nullptr},
        {7, "170% 180% 11", nullptr},
        {10, "200% 210% 21", nullptr},
        {11, "210% 220% 26", "210% 220% 25"},
        {20, "300% 310% 81", "300% 310% 25"},
        {100, "1100% 1110% 2k", "1100% 1110% 25"},
    };
    // The loop below finds rows by name, so it first has to be certain that each name carries the
    // matching upgrade.
    ASSERT_EQ(Row("DamageRow")->upgradeType, Upgrade::Damage);
    ASSERT_EQ(Row("RateRow")->upgradeType, Upgrade::Rate);
    ASSERT_EQ(Row("IncomeRow")->upgradeType, Upgrade::Income);
    for (const Priced& c : cases) {
        SCOPED_TRACE(c.level);
        // Each row reads only its own level; showing the panel refreshes every row.
        data->Damage = c.level;
        // The other levels stay at 0, so a row that read the wrong one would show the wrong texts.
        data->Rate = 0;
        data->Income = 0;
        panel->Show();
        EXPECT_EQ(Texts(Row("DamageRow")), c.texts);
        EXPECT_EQ(Texts(Row("RateRow")), "100% 110% 1");
        panel->Hide();
        data->Damage = 0;
        data->Income = c.level;
        panel->Show();
        EXPECT_EQ(Texts(Row("IncomeRow")), c.incomeTexts != nullptr ? c.incomeTexts : c.texts);
        EXPECT_EQ(Texts(Row("DamageRow")), "100% 110% 1");
        panel->Hide();
    }
}

TEST_F(UpgradeObjectTest, BuyingTakesExactlyThePriceAndOneCoinTooFewChangesNothing) {
    struct Case {
        int level;
        int coins;
        bool bought;
        const char* textsAfter;
    };
    // Each level appears twice, with exactly its price and with one coin less: level 4 costs 1 +
    // 0.2 x 16 = 4.2, rounded up to 5, so 5 coins buy it and 4 do not.
    const Case cases[] = {
        {0, 1, true, "110% 120% 2"},  {4, 5, true, "150% 160% 6"},  {10, 21, true, "210% 220% 26"},
        {0, 0, false, "100% 110% 1"}, {4, 4, false, "140% 150% 5"}, {10, 20, false, "200% 210% 21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " with " + std::to_string(c.coins) + " coins");
        engine::SaveStore::ForgetAll();
        data->Rate = c.level;
        data->Coins = c.coins;
        // Redraws the counter, so that a refused purchase is compared with this row's coins and
        // not with the previous row's text.
        bar->SetCoin();
        // Read before the tap: a refused purchase must leave the file as it was, whether that is
        // -1 or a value saved by an earlier row.
        const int savedRate = SavedInt(Data::rate_percent_save_key);
        const int savedCoins = SavedInt(Data::coins_save_key);
        panel->Show();
        UpgradeObject* row = Row("RateRow");

        engine::LogCapture log;
        Buy(row);
        EXPECT_EQ(data->Rate, c.bought ? c.level + 1 : c.level);
        EXPECT_EQ(data->Coins, c.bought ? 0 : c.coins);
        EXPECT_EQ(SavedInt(Data::rate_percent_save_key), c.bought ? c.level + 1 : savedRate);
        EXPECT_EQ(SavedInt(Data::coins_save_key), c.bought ? 0 : savedCoins);
        EXPECT_EQ(textCoin->text, c.bought ? "0" : std::to_string(c.coins));
        EXPECT_EQ(Texts(row), c.textsAfter);
        // A row that cannot be paid for says nothing; the store is not even asked.
        EXPECT_FALSE(log.Contains("Not Enough Coins"));
        EXPECT_TRUE(log.Lines().empty() || c.bought);
        panel->Hide();
    }
}

TEST_F(UpgradeObjectTest, TheChargedPriceIsTodaysEvenIfTheRowWasNotShownSince) {
    panel->Show();
    UpgradeObject* row = Row("DamageRow");
    // The price of level 0, which the row goes on holding after the level is raised below.
    ASSERT_EQ(row->Price, 1);
    // Raised elsewhere while the row stayed on screen.
    data->Damage = 5;
    data->Coins = 5;
    // 5 coins would cover the old price of 1 but not the current 1 + 0.2 x 25 = 6. The tap must
    // refuse and bring the row's texts up to date.
    Buy(row);
    EXPECT_EQ(data->Damage, 5);
    EXPECT_EQ(data->Coins, 5);
    EXPECT_EQ(Texts(row), "150% 160% 6");
    data->Coins = 6;
    Buy(row);
    EXPECT_EQ(data->Damage, 6);
    EXPECT_EQ(data->Coins, 0);
}

// Reproducer: at damage level 103,622 the price no longer fit an int: it came out as
// -2,147,483,648 and buying it took the coins to 2,147,483,647.
TEST_F(UpgradeObjectTest, PricesAndTextsOfTheHighestLevelsFitAndChargeInFull) {
    UpgradeObject* row = Row("DamageRow");
    // One below the limit, so that this purchase is the one that reaches it.
    data->Damage = ProgressLimits::kMaxUpgradeLevel - 1;
    data->Coins = INT32_MAX;
    panel->Show();
    // 0.2 x 9,999^2 + 1, to the float the formula is worked in.
    EXPECT_NEAR(row->Price, 19'996'001, 2);
    EXPECT_EQ(Texts(row), "100090% 100100% 20m");
    // Taken from the row because the exact figure depends on float rounding: near 20 million,
    // neighbouring floats are 2 apart.
    const int price = row->Price;
    Buy(row);
    EXPECT_EQ(data->Coins, INT32_MAX - price);
    EXPECT_EQ(data->Damage, ProgressLimits::kMaxUpgradeLevel);
    // All three exceed the int range and must stop at its upper end instead of wrapping round to a
    // negative price.
    for (const float formula : {2.2e9f, 1e30f, std::numeric_limits<float>::infinity()})
        EXPECT_EQ(UpgradeObject::PriceOf(formula), INT32_MAX) << formula;
    // NaN fails every ordered comparison, so an upper limit alone would not catch it; it gets -1,
    // the price that marks a row as not for sale.
    EXPECT_EQ(UpgradeObject::PriceOf(std::numeric_limits<float>::quiet_NaN()), -1);
}

TEST_F(UpgradeObjectTest, ARowOfAnUnknownUpgradeBuysNothing) {
    panel->Show();
    UpgradeObject* row = Row("IncomeRow");
    row->upgradeType = static_cast<Upgrade>(7);
    // 10 coins are more than the price of -1, so a comparison with the balance alone would let the
    // purchase through.
    data->Coins = 10;
    engine::LogCapture log;
    row->UpdateUI();
    EXPECT_TRUE(log.ContainsError("INVALID UPGRADE"));
    EXPECT_EQ(row->Price, -1);
    // The percentages still read as level 0; only the price shows that the row cannot be bought.
    EXPECT_EQ(Texts(row), "100% 110% -1");
    Buy(row);
    EXPECT_EQ(data->Coins, 10);
    EXPECT_EQ(data->Damage + data->Rate + data->Income, 0);
}

}  // namespace
