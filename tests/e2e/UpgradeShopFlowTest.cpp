// The menu's upgrades and shop in the real game and interface scenes, tapped where a player taps:
// upgrades bought with coins arm the next level's gun, a gift is claimed, and all of it is still
// there after a restart.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/storage/SaveStore.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/WidgetRaycaster.h"
#include "game/Game_Manager.h"
#include "play/Shooter.h"
#include "progress/DataController.h"
#include "scenes/BuildList.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"
#include "ui/MainPanel.h"
#include "ui/Toolbar.h"
#include "ui/ToolbarObject.h"
#include "ui/UIManager.h"
#include "ui/UIRef.h"
#include "ui/shop/DailyShopItem.h"
#include "ui/shop/ShopPanel.h"

namespace {

using GameState = Data::GameState;
using engine::WallClock;

// Each number indexes both the toolbar's options, in PanelOf, and its toolbarObjs, in Open, so the
// two lists have to keep the same order.
constexpr int kShop = 0, kUpgrades = 1, kMain = 2;

// One launch of the game on a data folder, left in the menu.
struct Launch {
    // A launch starts from the folder alone: state left by an earlier launch in the same process
    // is reset before the first scene loads. Scene 1 is loaded by index, so the build list is
    // registered first.
    explicit Launch(const std::filesystem::path& dataDir)
        : engine(enginetest::TestSettings(dataDir)) {
        engine::SaveStore::ForgetAll();
        Game_Manager::IsPlaying = false;
        Game_Manager::isGameSkipped = false;
        scenes::RegisterBuildList(engine.Scenes());
        engine.Scenes().LoadScene(1);
        // The outcome is kept rather than asserted, because gtest's ASSERT macros cannot be used
        // in a constructor. A test checks idle before it touches the menu.
        idle = engine.StepUntil(
            [] { return Game_Manager::Instance()->CurrentGameState() == GameState::Idle; }, 600);
        // Past the toolbar's slide-in.
        engine.StepSeconds(0.6);
    }
    // The engine member is still alive in this body, so it quits first and the store is forgotten
    // after it.
    ~Launch() {
        engine.Quit();
        engine::SaveStore::ForgetAll();
    }

    Toolbar* Bar() const { return UIManager::Instance()->uIRef->MainToolbar.Get(); }
    UI_Panel* PanelOf(int option) const { return Bar()->options.at(option).Panel.Get(); }

    // A tap at the widget's centre, through the same hit test the input uses: it must reach
    // that very button.
    static void Tap(const engine::Transform* widget) {
        // A failed ASSERT leaves only Tap, not the calling test, so the failure is recorded and no
        // click is made.
        ASSERT_NE(widget, nullptr);
        const engine::Vector2 centre =
            widget->gameObject()->GetComponent<engine::RectTransform>()->CanvasRect().Center();
        engine::Button* button = engine::WidgetRaycaster::Raycast(centre).button;
        ASSERT_NE(button, nullptr) << widget->gameObject()->name;
        // This fails when another button lies over the widget's centre, even though the widget
        // itself exists.
        ASSERT_EQ(button->gameObject(), widget->gameObject()) << widget->gameObject()->name;
        button->InvokeClick();
    }
    void Open(int option) { Tap(Bar()->toolbarObjs.at(option)->transform()); }
    void TapIn(int option, const std::string& path) {
        Tap(PanelOf(option)->Holder->transform()->Find("Card/" + path));
    }

    engine::Engine engine;
    bool idle = false;
};

class UpgradeShopFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With the clock standing still, the gift countdowns can be compared to the second.
        WallClock::SetFixed(*engine::DateTime::FromFields(2024, 3, 10, 9, 30));
    }
    // The clock is shared by the whole process, so a fixed time would carry over into later tests.
    void TearDown() override { WallClock::UseSystemClock(); }

    // Goes through the main tab because the start button must be hittable there. The caller checks
    // the result for null.
    static Shooter* StartLevel(Launch& game) {
        game.Open(kMain);
        Launch::Tap(dynamic_cast<MainPanel*>(game.PanelOf(kMain))
                        ->Holder->transform()
                        ->Find("StartButton"));
        // No step has run since the tap, so the click itself must have changed the state.
        EXPECT_EQ(Game_Manager::Instance()->CurrentGameState(), GameState::Game);
        game.engine.StepSeconds(2);
        return game.engine.Scenes().FindFirstObjectOfType<Shooter>();
    }

    // Belongs to the fixture, so it outlives both launches and carries the saved data between
    // them.
    engine::testing::TempFolder folder;
};

TEST_F(UpgradeShopFlowTest, UpgradesArmTheNextLevelsGunAndEverythingSurvivesARestart) {
    {
        // The inner scope ends this launch before the second engine is built.
        Launch game(folder.Path());
        ASSERT_TRUE(game.idle);
        DataController* data = DataController::Instance();
        ASSERT_EQ(data->Coins, 50);

        game.Open(kUpgrades);
        game.TapIn(kUpgrades, "DamageRow/Buy");
        game.TapIn(kUpgrades, "RateRow/Buy");
        EXPECT_EQ(data->Damage, 1);
        EXPECT_EQ(data->Rate, 1);
        EXPECT_EQ(data->Income, 0);
        // The two purchases take two coins together: 50 - 2 = 48.
        EXPECT_EQ(data->Coins, 48);

        game.Open(kShop);
        auto* shop = dynamic_cast<ShopPanel*>(game.PanelOf(kShop));
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->CoinsDailyItem->timeToWaitText->text, "FREE");
        game.TapIn(kShop, "CoinsGift/Claim");
        EXPECT_EQ(data->Coins, 48 + shop->CoinsDailyItem->ValueToBuy);
        EXPECT_EQ(shop->CoinsDailyItem->timeToWaitText->text, "Claim After: 12:00:00");

        Shooter* gun = StartLevel(game);
        ASSERT_NE(gun, nullptr);
        EXPECT_FLOAT_EQ(gun->damage, 1.1f);
        EXPECT_FLOAT_EQ(gun->fireRate, 1.1f);
    }

    // One hour passes between the launches, so the countdown should go from 12:00:00 to 11:00:00.
    WallClock::Advance(3600);
    Launch game(folder.Path());
    ASSERT_TRUE(game.idle);
    DataController* data = DataController::Instance();
    EXPECT_EQ(data->Damage, 1);
    EXPECT_EQ(data->Rate, 1);
    auto* shop = dynamic_cast<ShopPanel*>(game.PanelOf(kShop));
    // Read before anything is tapped: the gift is still counted once and the upgrades are still
    // paid for.
    EXPECT_EQ(data->Coins, 48 + shop->CoinsDailyItem->ValueToBuy);
    game.Open(kShop);
    EXPECT_EQ(shop->CoinsDailyItem->timeToWaitText->text, "Claim After: 11:00:00");
    // Only the coin gift was claimed, so the gem gift's wait has not begun.
    EXPECT_EQ(shop->GemsDailyItem->timeToWaitText->text, "FREE");
    // The rows read the loaded levels.
    game.Open(kUpgrades);
    // The price is a label, not a button, so it is looked up directly instead of through TapIn.
    const engine::Transform* price =
        game.PanelOf(kUpgrades)->Holder->transform()->Find("Card/DamageRow/Buy/Price");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->gameObject()->GetComponent<engine::Text>()->text, "2");

    Shooter* gun = StartLevel(game);
    ASSERT_NE(gun, nullptr);
    EXPECT_FLOAT_EQ(gun->damage, 1.1f);
    EXPECT_FLOAT_EQ(gun->fireRate, 1.1f);
}

}  // namespace
