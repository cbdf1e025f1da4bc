// The first upgrade is taught, in the real scenes and through the real input: after the first
// level won, the hand shows the Upgrades option and then a BUY the coins cover, once per save;
// a buy, SKIP or a tap on anything else ends it for good, across a relaunch; it never shows
// while the coins pay for nothing, nor before the first win.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/widgets/Text.h"
#include "levels/LevelController.h"
#include "support/GameSession.h"
#include "ui/MenuBadges.h"
#include "ui/UpgradeLesson.h"
#include "ui/WinPanel.h"

namespace {

using State = Data::GameState;
using Step = UpgradeLesson::Step;

// Where a save stands when the menu opens.
struct SavedProgress {
    int level = 0;
    int coins = Data::startCoins;
    int damage = 0;
    bool lessonDone = false;
};

class UpgradeLessonTest : public enginetest::GameSession {
protected:
    void SeedSave(engine::SaveStore& store) override {
        const SavedProgress saved = Saved();
        if (saved.level == 0 && saved.coins == Data::startCoins && saved.damage == 0 &&
            !saved.lessonDone)
            return;
        store.SaveInt(Data::level_save_key, saved.level);
        store.SaveInt(Data::coins_save_key, saved.coins);
        store.SaveInt(Data::damage_percent_save_key, saved.damage);
        if (saved.lessonDone) store.SaveInt(Data::upgradeLesson_save_key, 1);
    }
    virtual SavedProgress Saved() const { return {}; }

    UpgradeLesson* Lesson() {
        return Bar()
            ->gameObject()
            ->transform()
            ->Parent()
            ->Find("UpgradeLesson")
            ->gameObject()
            ->GetComponent<UpgradeLesson>();
    }
    // The hand's fingertip touches the expected button: a tap there presses it.
    void ExpectPointingAt(const engine::Button* expected) {
        UpgradeLesson* lesson = Lesson();
        ASSERT_TRUE(lesson->Showing());
        ASSERT_EQ(lesson->Target(), expected);
        const engine::Vector2 tip = lesson->pointer->CanvasRect().Center();
        EXPECT_EQ(engine::WidgetRaycaster::Raycast(tip).button, expected)
            << expected->gameObject()->name;
        EXPECT_TRUE(lesson->bubble->gameObject()->ActiveSelf());
    }
    engine::Button* UpgradesOption() { return Bar()->toolbarObjs.at(kUpgrades)->_button.Get(); }
    engine::Button* Buy(const char* row) {
        return In(kUpgrades, std::string("Card/") + row + "/Buy")
            ->gameObject()
            ->GetComponent<engine::Button>();
    }
    // A finger down and up at a canvas point, whatever lies there.
    void TapAt(engine::Vector2 point) {
        engine::Input::Current().PointerDown(1, point);
        Frame();
        engine::Input::Current().PointerUp(1, point);
        Frame();
    }
    int SavedFlag() {
        engine::SaveStore::ForgetAll();
        engine::SaveStore store(engine.Settings().MakeSaveSettings());
        return store.LoadInt(Data::upgradeLesson_save_key, 0);
    }
    // The game again from its save, as the next launch finds it.
    void Relaunch() {
        engine::SaveStore::ForgetAll();
        Game_Manager::IsPlaying = false;
        engine.Scenes().LoadScene(1);
        ASSERT_TRUE(Until(
            [] {
                return Game_Manager::Instance() != nullptr &&
                       Game_Manager::Instance()->CurrentGameState() == State::Idle;
            },
            10));
        manager = Game_Manager::Instance();
        data = DataController::Instance();
        Run(1);
    }
};

// A new player: nothing before the first win; the first win, the hand at Upgrades; there, a
// BUY; the buy ends it, and the next launch shows nothing.
TEST_F(UpgradeLessonTest, AfterTheFirstWinTheHandLeadsToUpgradesThenABuyOnce) {
    Run(1);
    EXPECT_FALSE(Lesson()->Showing()) << "before the first win";
    ASSERT_GT(MenuBadges::AffordableUpgrades(*data), 0) << "the coins pay: only the win is missing";

    Tap(StartButton());
    EXPECT_FALSE(Lesson()->Showing()) << "not over play";
    playing = true;
    ASSERT_TRUE(Until([&] { return State() == State::Result; }, 300));
    playing = false;
    ASSERT_EQ(LevelController::Instance()->Result(), Data::ResultType::Win);
    ASSERT_TRUE(Until([&] { return Shown(Ui().winPanel.Get()); }, 2));
    EXPECT_FALSE(Lesson()->Showing()) << "not over the result card";
    Tap(Ui().winPanel->OKButton.Get());
    ASSERT_TRUE(Until([&] { return State() == State::Idle && Lesson()->Showing(); }, 3));
    Run(0.6);
    EXPECT_EQ(Lesson()->CurrentStep(), Step::ToUpgrades);
    ExpectPointingAt(UpgradesOption());
    EXPECT_EQ(Lesson()->headline->text, UpgradeLesson::upgradesHeadline);

    Tap(UpgradesOption());
    ASSERT_TRUE(Until([&] { return Lesson()->CurrentStep() == Step::ToBuy; }, 1));
    Frame();
    ExpectPointingAt(Buy("DamageRow"));
    EXPECT_EQ(Lesson()->headline->text, UpgradeLesson::buyHeadline);
    // It waits for the player, however long they look.
    Run(1.5);
    ExpectPointingAt(Buy("DamageRow"));

    const int coins = data->Coins;
    Tap(Buy("DamageRow"));
    Frame();
    EXPECT_EQ(data->Damage, 1);
    EXPECT_EQ(data->Coins, coins - 1);
    EXPECT_EQ(Lesson()->CurrentStep(), Step::Done);
    EXPECT_FALSE(Lesson()->Showing());
    EXPECT_FALSE(Lesson()->pointer->gameObject()->ActiveSelf());
    EXPECT_FALSE(Lesson()->bubble->gameObject()->ActiveSelf());
    EXPECT_EQ(SavedFlag(), 1);

    Run(1);
    Relaunch();
    EXPECT_FALSE(Lesson()->Showing());
    EXPECT_EQ(Lesson()->CurrentStep(), Step::Done);
}

// A save one level in, as the first win leaves it.
class AfterTheFirstWin : public UpgradeLessonTest {
protected:
    SavedProgress Saved() const override { return {1, 80, 0, false}; }
};

// Every way out but the buy: each ends it for good, buys nothing, and lets the tap do what it does.
TEST_F(AfterTheFirstWin, SkipOrATapElsewhereEndsItForGood) {
    enum class Way { SkipAtTheBar, ShopOption, OpenGround, SkipAtTheCard, CardBackground, Start };
    const struct {
        const char* name;
        Way way;
    } cases[] = {
        {"SKIP at the toolbar", Way::SkipAtTheBar},
        {"the Shop option", Way::ShopOption},
        {"open ground", Way::OpenGround},
        {"SKIP at the card", Way::SkipAtTheCard},
        {"the card around the rows", Way::CardBackground},
        {"START", Way::Start},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case from the same save: the flag taken out again, as before the lesson.
        {
            engine::SaveStore::ForgetAll();
            engine::SaveStore store(engine.Settings().MakeSaveSettings());
            store.SaveInt(Data::upgradeLesson_save_key, 0);
        }
        Relaunch();
        ASSERT_EQ(Lesson()->CurrentStep(), Step::ToUpgrades);
        ExpectPointingAt(UpgradesOption());
        if (c.way == Way::SkipAtTheCard || c.way == Way::CardBackground) {
            Tap(UpgradesOption());
            Frame();
            ExpectPointingAt(Buy("DamageRow"));
        }
        switch (c.way) {
            case Way::SkipAtTheBar:
            case Way::SkipAtTheCard:
                Tap(Lesson()->skip.Get());
                break;
            case Way::ShopOption:
                Open(kShop);
                EXPECT_EQ(Bar()->currentOption, kShop) << "the tap still opens the Shop";
                break;
            case Way::OpenGround:
                TapAt({540, 1000});
                break;
            case Way::CardBackground:
                TapAt({200, 1450});
                break;
            case Way::Start:
                Tap(StartButton());
                EXPECT_EQ(State(), State::Game) << "the tap still starts the level";
                break;
        }
        Frame();
        EXPECT_EQ(Lesson()->CurrentStep(), Step::Done);
        EXPECT_FALSE(Lesson()->Showing());
        EXPECT_EQ(data->Damage + data->Rate + data->Income, 0);
        EXPECT_EQ(SavedFlag(), 1);
        if (c.way == Way::Start) {
            manager->ReturnToMain();
            ASSERT_TRUE(Until([&] { return State() == State::Idle; }, 3));
        }
        Run(1);
        EXPECT_FALSE(Lesson()->Showing());
        Relaunch();
        EXPECT_FALSE(Lesson()->Showing()) << "not after a relaunch either";
    }
}

// Coins that pay for nothing: no hand; the first time they pay, it comes.
class WithNoCoins : public UpgradeLessonTest {
protected:
    SavedProgress Saved() const override { return {1, 0, 0, false}; }
};

TEST_F(WithNoCoins, TheHandWaitsUntilTheCoinsPayForAnUpgrade) {
    Run(1);
    EXPECT_EQ(MenuBadges::AffordableUpgrades(*data), 0);
    EXPECT_FALSE(Lesson()->Showing());
    EXPECT_EQ(Lesson()->CurrentStep(), Step::Waiting);
    data->Coins = 1;
    Frame();
    ExpectPointingAt(UpgradesOption());
}

// Saves from before the lesson, and players who found the upgrades on their own.
class OwnBuys : public UpgradeLessonTest {
protected:
    SavedProgress Saved() const override { return {6, 200, 4, false}; }
};

TEST_F(OwnBuys, APlayerWhoBoughtAnUpgradeIsNeverShownIt) {
    Run(1);
    EXPECT_FALSE(Lesson()->Showing());
    EXPECT_EQ(Lesson()->CurrentStep(), Step::Done);
    EXPECT_EQ(SavedFlag(), 1);
}

TEST_F(UpgradeLessonTest, ABuyBeforeTheFirstWinEndsItToo) {
    Open(kUpgrades);
    Tap(Buy("RateRow"));
    Open(kMain);
    Frame();
    EXPECT_EQ(data->Rate, 1);
    EXPECT_EQ(Lesson()->CurrentStep(), Step::Done);
    data->CurrentLevel_Index = 1;  // as the first win leaves it
    Run(1);
    EXPECT_FALSE(Lesson()->Showing());
}

// Past level 1 and never an upgrade: the player the lesson is for, however old the save.
class OldSaveWithoutUpgrades : public UpgradeLessonTest {
protected:
    SavedProgress Saved() const override { return {2, 150, 0, false}; }
};

TEST_F(OldSaveWithoutUpgrades, IsShownItOnce) {
    Run(1);
    ExpectPointingAt(UpgradesOption());
}

}  // namespace
