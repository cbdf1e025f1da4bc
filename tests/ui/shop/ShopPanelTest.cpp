/*
 * Builds the real shop layout over the test interface, taps its buttons and compares balances,
 * saved values, counter texts and log lines. Paid offers trade one resource for another, while
 * daily gifts are governed by a stored last-open time and a wait of 12 hours. Two clocks are at
 * work: WallClock is pinned and decides when a gift is due, while stepping the engine moves the
 * collect effect and the per-frame label refresh without moving the wall clock. The saved state is
 * read back through a separate store object, so a check sees what was written and not what the
 * shop holds in memory.
 */
#include "ui/shop/ShopPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/pool/ObjectPool.h"
#include "engine/storage/SaveStore.h"
#include "play/CtrPool.h"
#include "progress/GiftTime.h"
#include "scenes/ShopLayout.h"
#include "ui/GetItemObject.h"
#include "ui/UITestScene.h"
#include "ui/shop/DailyShopItem.h"
#include "ui/shop/ShopItem.h"

namespace {

using engine::DateTime;
using engine::WallClock;
using Resources = Data::ResourcesType;

// Each test starts at this moment. The day-before text lies 24 hours earlier, beyond the 12-hour
// wait, so a gift stamped with it is free.
const DateTime kNow = *DateTime::FromFields(2024, 3, 10, 9, 30, 0);
const char* const kNowText = "2024-03-10 09:30:00";
const char* const kDayBeforeText = "2024-03-09 09:30:00";
// Same order as Gift(i): coins, gems, hearts. Tests use one index for both.
const std::string kKeys[] = {Data::coinsFreeGift_save_key, Data::gemsFreeGift_save_key,
                             Data::heartsFreeGift_save_key};

// The shop as the menu lays it out, over the test interface with a working collect effect: the
// three icon templates and one flight per resource.
class ShopPanelTest : public uitest::UITest {
protected:
    // Points at the shop under test; the restart test replaces it, and the helpers below then work
    // on the new one.
    ShopPanel* shop = nullptr;
    CtrPool* pool = nullptr;

    // The base goes first, since it creates the root, the common panel and the counters used here.
    // The clock is pinned and the loaded stores are dropped before the shop is built, so no gift
    // works from a real time or from an earlier test's data.
    void SetUp() override {
        UITest::SetUp();
        engine::SaveStore::ForgetAll();
        WallClock::SetFixed(kNow);

        // Kept inactive until its three templates are assigned, so that nothing run on activation
        // finds them unset.
        engine::GameObject* poolObject = Inactive("CtrPool");
        pool = poolObject->AddComponent<CtrPool>();
        pool->GetCoin = Inactive("GetCoin");
        pool->GetGem = Inactive("GetGem");
        pool->GetHeart = Inactive("GetHeart");
        poolObject->SetActive(true);
        GetItem* getItem = common->getItem.Get();
        // All three effects sit on the same object, so itemGetType and the matching field are what
        // tell them apart.
        for (Resources type : {Resources::Coins, Resources::Gems, Resources::Hearts}) {
            auto* effect = getItem->gameObject()->AddComponent<GetItemObject>();
            effect->itemGetType = type;
            if (type == Resources::Coins) getItem->_itemCoin = effect;
            if (type == Resources::Gems) getItem->_itemGem = effect;
            if (type == Resources::Hearts) getItem->_itemHeart = effect;
        }
        // The icons fly to the counters of their own resource.
        getItem->posCoin = textCoin->rectTransform();
        getItem->posGem = textGem->rectTransform();
        getItem->posHearts = textHeart->rectTransform();

        shop = scenes::ui::MakeShopPanel(root->transform());
    }

    // The pinned clock is global, so leaving it in place would carry over into later tests.
    void TearDown() override {
        WallClock::UseSystemClock();
        engine::SaveStore::ForgetAll();
        UITest::TearDown();
    }

    // The first idle of the menu: the toolbar initialises the panel once and later shows it.
    void OpenShop() {
        shop->InitializePanel();
        shop->Show();
    }

    // Collects the paid offers in the order of the card's children.
    std::vector<ShopItem*> Offers() const {
        std::vector<ShopItem*> offers;
        for (engine::Transform* child : Card()->Children()) {
            auto* item = child->gameObject()->GetComponent<ShopItem>();
            // A daily gift is also a ShopItem, so the lookup by base type can return one; the cast
            // filters it out.
            if (item != nullptr && dynamic_cast<DailyShopItem*>(item) == nullptr) {
                offers.push_back(item);
            }
        }
        return offers;
    }
    engine::Transform* Card() const { return shop->Holder->transform()->Find("Card"); }
    // Takes 0 for coins, 1 for gems and 2 for hearts; the index is not checked. The references are
    // read from the current shop on each call.
    DailyShopItem* Gift(int i) const {
        const engine::Ref<DailyShopItem> gifts[] = {shop->CoinsDailyItem, shop->GemsDailyItem,
                                                    shop->HeartsDailyItem};
        return gifts[i].Get();
    }
    // Returns null both when the child is missing and when it has no button; Tap turns either into
    // a test failure.
    static engine::Button* ButtonOf(const engine::Component* item, const char* name) {
        engine::Transform* node = item->transform()->Find(name);
        return node != nullptr ? node->gameObject()->GetComponent<engine::Button>() : nullptr;
    }
    // A failed ASSERT here leaves only this helper, and the calling test goes on.
    static void Tap(const engine::Component* item, const char* name) {
        engine::Button* button = ButtonOf(item, name);
        ASSERT_NE(button, nullptr) << item->gameObject()->name << "/" << name;
        button->InvokeClick();
    }

    // Returns a reference into the player's data, so tests also use it to set a balance. Coins
    // leaves the switch for the final return, which gives each path a result.
    int& Balance(Resources type) const {
        switch (type) {
            case Resources::Gems:
                return data->Gems;
            case Resources::Hearts:
                return data->Hearts;
            case Resources::Coins:
                break;
        }
        return data->Coins;
    }
    engine::Text* Counter(Resources type) const {
        return type == Resources::Coins ? textCoin : type == Resources::Gems ? textGem : textHeart;
    }

    // What the file holds, read as a new process would; "<none>" for a key never written.
    static std::string Saved(const std::string& key) {
        engine::SaveStore store(Data::SaveSettings());
        return store.LoadText(key, "<none>");
    }
    // The default of -1 stands for a key never written, which keeps it apart from a saved balance
    // of 0.
    static int SavedInt(const std::string& key) {
        engine::SaveStore store(Data::SaveSettings());
        return store.LoadInt(key, -1);
    }
    static const std::string& KeyOf(Resources type) {
        return type == Resources::Coins  ? Data::coins_save_key
               : type == Resources::Gems ? Data::gems_save_key
                                         : Data::hearts_save_key;
    }
    // Sets the fields directly and redraws the counters. Nothing is saved, which the tests for
    // unwritten keys depend on.
    void SetAll(int coins, int gems, int hearts) {
        data->Coins = coins;
        data->Gems = gems;
        data->Hearts = hearts;
        bar->SetCoin();
        bar->SetGem();
        bar->SetHeart();
    }
};

// Gives the player exactly the price, so a correct trade ends with 0 of the one resource and
// exactly the goods of the other.
TEST_F(ShopPanelTest, EveryOfferTradesExactlyItsPriceForItsGoods) {
    OpenShop();
    const std::vector<ShopItem*> offers = Offers();
    ASSERT_FALSE(offers.empty());
    for (ShopItem* offer : offers) {
        SCOPED_TRACE(offer->gameObject()->name);
        // With the same resource on both sides the two balance checks below would contradict each
        // other.
        EXPECT_NE(offer->ToBuy, offer->ToPay);
        EXPECT_GT(offer->ValueToBuy, 0);
        EXPECT_GT(offer->ValueToPay, 0);
        SetAll(0, 0, 0);
        Balance(offer->ToPay) = offer->ValueToPay;
        // SetAll drew zeros before the price was put in. Redrawing makes the later "0" on a coin
        // or gem counter the work of the purchase.
        bar->SetCoin();
        bar->SetGem();
        engine::LogCapture log;

        Tap(offer, "Buy");
        EXPECT_EQ(Balance(offer->ToPay), 0);
        EXPECT_EQ(Balance(offer->ToBuy), offer->ValueToBuy);
        // Both balances must be in the file before a single frame is stepped, so the saving does
        // not wait for the animation.
        EXPECT_EQ(SavedInt(KeyOf(offer->ToPay)), 0);
        EXPECT_EQ(SavedInt(KeyOf(offer->ToBuy)), offer->ValueToBuy);
        // The price leaves the counter at once; the goods count up after the icons land.
        EXPECT_EQ(Counter(offer->ToPay)->text, "0");
        EXPECT_EQ(Counter(offer->ToBuy)->text, "0");
        // The effect is looked at twice: after 0.2 seconds icons must exist under the collect
        // object, and after 1.5 in total the counter must show the full amount.
        engine.StepSeconds(0.2);
        EXPECT_FALSE(common->getItem->transform()->Children().empty()) << "icons in flight";
        engine.StepSeconds(1.3);
        EXPECT_EQ(Counter(offer->ToBuy)->text, std::to_string(offer->ValueToBuy));
        EXPECT_FALSE(log.Contains("Cannot Pay"));
    }
}

// With three currencies, any longer chain that returns to its start is made up of loops of two or
// three, so checking those is enough. If 100 coins bought 1 gem and 1 gem bought 90 coins, the
// product would be 0.01 x 90 = 0.9, a loss as required.
TEST_F(ShopPanelTest, NoChainOfOffersTurnsAnAmountIntoMoreOfItself) {
    // Best rate from each currency to each other one, then every round trip must lose.
    std::map<std::pair<Resources, Resources>, double> rate;
    for (const ShopItem* offer : Offers()) {
        // The map creates a missing pair as 0. A direction without an offer therefore makes its
        // product 0, which passes.
        double& best = rate[{offer->ToPay, offer->ToBuy}];
        // The cast keeps the fraction: in integers, 1 gem for 100 coins would be a rate of 0.
        best = std::max(best, static_cast<double>(offer->ValueToBuy) / offer->ValueToPay);
    }
    const Resources all[] = {Resources::Coins, Resources::Gems, Resources::Hearts};
    for (Resources a : all) {
        for (Resources b : all) {
            if (a == b) continue;
            EXPECT_LT(rate[std::make_pair(a, b)] * rate[std::make_pair(b, a)], 1.0)
                << Data::ToString(a) << " -> " << Data::ToString(b);
            for (Resources c : all) {
                if (c == a || c == b) continue;
                EXPECT_LT(rate[std::make_pair(a, b)] * rate[std::make_pair(b, c)] *
                              rate[std::make_pair(c, a)],
                          1.0);
            }
        }
    }
}

// One unit short is the closest refusal to the successful trade above. The balances, the file, the
// counters and the icons must all stay untouched.
TEST_F(ShopPanelTest, AnOfferThePlayerCannotAffordOnlyLogsCannotPay) {
    OpenShop();
    for (ShopItem* offer : Offers()) {
        SCOPED_TRACE(offer->gameObject()->name);
        SetAll(0, 0, 0);
        Balance(offer->ToPay) = offer->ValueToPay - 1;
        // A text no balance would produce, so any redraw of the counter is noticed.
        Counter(offer->ToPay)->text = "before";
        engine::LogCapture log;

        Tap(offer, "Buy");
        EXPECT_EQ(log.Count("Cannot Pay"), 1);
        // The store never heard of it.
        EXPECT_FALSE(log.Contains("Not Enough " + Data::ToString(offer->ToPay)));
        EXPECT_EQ(Balance(offer->ToPay), offer->ValueToPay - 1);
        EXPECT_EQ(Balance(offer->ToBuy), 0);
        // Still -1, so neither key has been written for this offer or for those refused before it.
        EXPECT_EQ(SavedInt(KeyOf(offer->ToPay)), -1);
        EXPECT_EQ(SavedInt(KeyOf(offer->ToBuy)), -1);
        EXPECT_EQ(Counter(offer->ToPay)->text, "before");
        engine.StepSeconds(0.2);
        EXPECT_TRUE(common->getItem->transform()->Children().empty());
        // Waits out the same 1.5 seconds as a successful purchase, in case the goods were counted
        // up late.
        engine.StepSeconds(1.3);
        EXPECT_EQ(Counter(offer->ToBuy)->text, "0");
    }
}

TEST_F(ShopPanelTest, OnFirstLaunchEveryGiftIsFreeAndItsTimeIsSavedAtOnce) {
    // Checks the starting point: with a key already saved this would not be a first launch.
    for (const std::string& key : kKeys) ASSERT_EQ(Saved(key), "<none>");
    OpenShop();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kKeys[i]);
        DailyShopItem* gift = Gift(i);
        EXPECT_EQ(gift->id, kKeys[i]);
        // 43200 seconds are 12 hours, so the time stamped 24 hours back is already due and the
        // label reads "FREE".
        EXPECT_EQ(gift->secondsToWait, 43200);
        EXPECT_EQ(gift->ValueToPay, 0);
        EXPECT_GT(gift->ValueToBuy, 0);
        EXPECT_EQ(gift->timeToWaitText->text, "FREE");
        EXPECT_EQ(Saved(kKeys[i]), kDayBeforeText);
    }
    EXPECT_EQ(Gift(0)->ToBuy, Resources::Coins);
    EXPECT_EQ(Gift(1)->ToBuy, Resources::Gems);
    EXPECT_EQ(Gift(2)->ToBuy, Resources::Hearts);
}

TEST_F(ShopPanelTest, ClaimingAGiftChangesOnlyItsOwnKeyAndText) {
    // Starting from 5 coins shows that the gift is added to the balance and does not replace it.
    SetAll(5, 0, 0);
    OpenShop();
    // The claim falls at 09:30:10.75 and is kept as 09:30:10, so it is due at 21:30:10. That
    // leaves 43199.25 seconds, shown as 11:59:59.
    WallClock::Advance(10.75);
    engine::LogCapture log;
    Tap(Gift(0), "Claim");

    EXPECT_EQ(log.Count("Item Claimed!"), 1);
    EXPECT_EQ(data->Coins, 5 + Gift(0)->ValueToBuy);
    EXPECT_EQ(data->Gems, 0);
    EXPECT_EQ(Saved(kKeys[0]), "2024-03-10 09:30:10");
    EXPECT_EQ(Saved(kKeys[1]), kDayBeforeText);
    EXPECT_EQ(Saved(kKeys[2]), kDayBeforeText);
    // The time is kept as the file holds it, to the whole second.
    EXPECT_EQ(Gift(0)->timeToWaitText->text, "Claim After: 11:59:59");
    EXPECT_EQ(Gift(1)->timeToWaitText->text, "FREE");
    EXPECT_EQ(Gift(2)->timeToWaitText->text, "FREE");
    // Only the counter animation moves on here. The wall clock stays put, so after the next
    // advance 43199.25 - 43199 = 0.25 seconds are left.
    engine.StepSeconds(1.5);
    EXPECT_EQ(textCoin->text, std::to_string(data->Coins));

    // Too early: only the log line, with the seconds left and their fraction.
    WallClock::Advance(43199);
    log.Clear();
    Tap(Gift(0), "Claim");
    EXPECT_EQ(log.Count("Chest cannot be opened yet. Wait for 0.25 seconds."), 1);
    EXPECT_FALSE(log.Contains("Item Claimed!"));
    EXPECT_EQ(data->Coins, 5 + Gift(0)->ValueToBuy);
    EXPECT_EQ(Saved(kKeys[0]), "2024-03-10 09:30:10");

    // The per-frame refresh opens it when the time comes.
    engine.StepFrames(1);
    // The label cuts the remaining 0.25 seconds to zero while the gift is still closed; "FREE"
    // appears only once the full time has passed.
    EXPECT_EQ(Gift(0)->timeToWaitText->text, "Claim After: 00:00:00");
    WallClock::Advance(0.25);
    engine.StepFrames(1);
    EXPECT_EQ(Gift(0)->timeToWaitText->text, "FREE");
    Tap(Gift(0), "Claim");
    EXPECT_EQ(data->Coins, 5 + 2 * Gift(0)->ValueToBuy);
    // 10.75 + 43199 + 0.25 seconds after 09:30:00 is exactly 21:30:10, so the second claim has no
    // fraction to cut.
    EXPECT_EQ(Saved(kKeys[0]), "2024-03-10 21:30:10");
}

TEST_F(ShopPanelTest, TheCountdownFollowsTheStoredTimeAndTheWallClock) {
    struct Case {
        const char* name;
        const char* stored;
        double nowOffset;  // from the stored time
        const char* text;
    };
    // The time left is 43200 minus the offset, cut to whole seconds: an offset of 43200 - 3661.7
    // leaves 3661.7, shown as 01:01:01. In the last row 43200 + 86400 + 3661 seconds are one day
    // and 13:01:01, of which only the hours, minutes and seconds appear.
    const Case cases[] = {
        {"just claimed", "2024-03-10 09:30:00", 0, "Claim After: 12:00:00"},
        {"1:01:01.7 left", "2024-03-10 09:30:00", 43200 - 3661.7, "Claim After: 01:01:01"},
        {"half a second left", "2024-03-10 09:30:00", 43199.5, "Claim After: 00:00:00"},
        {"exactly due", "2024-03-10 09:30:00", 43200, "FREE"},
        {"long due", "2024-03-01 09:30:00", 5 * 86400, "FREE"},
        // A clock set back: more than 12 hours left, whole days not shown.
        {"an hour back", "2024-03-10 09:30:00", -3600, "Claim After: 13:00:00"},
        {"a day and 1:01:01 back", "2024-03-10 09:30:00", -86400 - 3661, "Claim After: 13:01:01"},
    };
    SetAll(0, 0, 0);
    OpenShop();
    DailyShopItem* gift = Gift(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written through the shared store, which is where Initialize reads the gift's time from.
        ASSERT_TRUE(engine::SaveStore::For(Data::SaveSettings()).SaveText(gift->id, c.stored));
        WallClock::SetFixed(GiftTime::Parse(c.stored)->AddSeconds(c.nowOffset));
        gift->Initialize();
        EXPECT_EQ(gift->timeToWaitText->text, c.text);
        // The per-frame refresh must agree with the text set by Initialize.
        engine.StepFrames(1);
        EXPECT_EQ(gift->timeToWaitText->text, c.text);
    }
}

// The claim at 10:30 makes the gift due at 22:30. Seen from 07:30 that is 15 hours or 54000
// seconds, and 12 hours later, at 19:30, still 3 hours or 10800 seconds.
TEST_F(ShopPanelTest, ASetBackClockKeepsTheGiftClosedUntilTheStoredTimePlusTwelveHours) {
    SetAll(0, 0, 0);
    OpenShop();
    WallClock::Advance(3600);  // 10:30
    Tap(Gift(2), "Claim");
    ASSERT_EQ(data->Hearts, Gift(2)->ValueToBuy);
    WallClock::SetFixed(kNow.AddSeconds(-2 * 3600));  // 07:30

    engine::LogCapture log;
    Tap(Gift(2), "Claim");
    EXPECT_EQ(log.Count("Chest cannot be opened yet. Wait for 54000 seconds."), 1);
    EXPECT_EQ(Gift(2)->timeToWaitText->text, "Claim After: 15:00:00");
    // 12 hours on the set-back clock are not enough.
    WallClock::Advance(43200);
    Tap(Gift(2), "Claim");
    EXPECT_EQ(log.Count("Chest cannot be opened yet. Wait for 10800 seconds."), 1);
    EXPECT_EQ(data->Hearts, Gift(2)->ValueToBuy);
    // Exactly 22:30, the first moment at which the claim must succeed.
    WallClock::SetFixed(kNow.AddSeconds(3600 + 43200));
    Tap(Gift(2), "Claim");
    EXPECT_EQ(data->Hearts, 2 * Gift(2)->ValueToBuy);
}

TEST_F(ShopPanelTest, GiftTimesSurviveARestart) {
    SetAll(0, 0, 0);
    OpenShop();
    WallClock::Advance(0.9);
    Tap(Gift(2), "Claim");
    // Equal to the reloaded value below only because the time in memory is also cut to the whole
    // second: claimed at 09:30:00.9, kept as 09:30:00.
    const DateTime claimed = Gift(2)->lastOpenTime;

    // A new process: the store reads the file again and a new shop is built.
    engine::SaveStore::ForgetAll();
    WallClock::Advance(3600);
    // The old panel stays under the root but is switched off, so only the new one is active.
    shop->gameObject()->SetActive(false);
    shop = scenes::ui::MakeShopPanel(root->transform());
    OpenShop();
    EXPECT_EQ(Gift(2)->lastOpenTime, claimed);
    EXPECT_EQ(Gift(2)->timeToWaitText->text, "Claim After: 10:59:59");
    EXPECT_EQ(Gift(0)->timeToWaitText->text, "FREE");
    // The day-before stamp is written for a missing key only; a restart must not renew it.
    EXPECT_EQ(Saved(kKeys[0]), kDayBeforeText);
}

TEST_F(ShopPanelTest, AnUnreadableTimeIsLoggedAndTheGiftIsReadyToClaim) {
    // The second text has the right form but names a day that does not exist, the third uses
    // another layout and the last is blank.
    const char* texts[] = {"garbage", "2024-02-30 10:00:00", "10/03/2024 09:30:00", " "};
    SetAll(0, 0, 0);
    OpenShop();
    DailyShopItem* gift = Gift(0);
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(engine::SaveStore::For(Data::SaveSettings()).SaveText(gift->id, text));
        engine::LogCapture log;
        gift->Initialize();
        EXPECT_TRUE(log.ContainsError("DailyShopItem: the last-open time \"" + std::string(text) +
                                      "\" under free_coins_lastOp cannot be read; the gift is "
                                      "ready to claim"));
        EXPECT_EQ(gift->timeToWaitText->text, "FREE");
        // Left as it was until a claim writes a good time over it.
        EXPECT_EQ(Saved(gift->id), text);
    }
    // The balance is taken just before the claim, so the check measures this gift alone.
    const int before = data->Coins;
    Tap(gift, "Claim");
    EXPECT_EQ(data->Coins, before + gift->ValueToBuy);
    EXPECT_EQ(Saved(gift->id), kNowText);
}

TEST_F(ShopPanelTest, AGiftThatCannotBePaidForStaysReady) {
    SetAll(3, 0, 0);
    OpenShop();
    // 4 is more than any of the three balances set above, so the claim fails whichever resource it
    // is charged in. The stored time must then stay as it was, or the player would lose the gift
    // without getting it.
    Gift(0)->ValueToPay = 4;
    engine::LogCapture log;
    Tap(Gift(0), "Claim");
    EXPECT_EQ(log.Count("Cannot Pay"), 1);
    EXPECT_EQ(data->Coins, 3);
    EXPECT_EQ(Saved(kKeys[0]), kDayBeforeText);
    EXPECT_EQ(Gift(0)->timeToWaitText->text, "FREE");
}

TEST_F(ShopPanelTest, AGiftWithoutACountdownLabelStillClaims) {
    SetAll(0, 0, 0);
    // Removed before the shop opens, so initialising, showing, the per-frame refresh and the claim
    // all have to cope without a label.
    Gift(1)->timeToWaitText = nullptr;
    OpenShop();
    engine.StepFrames(2);
    Tap(Gift(1), "Claim");
    EXPECT_EQ(data->Gems, Gift(1)->ValueToBuy);
    EXPECT_EQ(Saved(kKeys[1]), kNowText);
}

}  // namespace
