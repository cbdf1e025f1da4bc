// The result panels in the real game and interface scenes: the coins earned for destroyed
// blocks, the pause before a result shows, the bonus rewards of a win, OK's collect-and-leave,
// and the lose panel's continue and retry, pressed through the real layout where it matters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "game/Data.h"
#include "game/Game_Manager.h"
#include "game/Helper.h"
#include "levels/LevelController.h"
#include "play/PlayController.h"
#include "progress/DataController.h"
#include "scenes/BuildList.h"
#include "support/EngineFixture.h"
#include "ui/LosePanel.h"
#include "ui/ResultPanel.h"
#include "ui/RewardItem.h"
#include "ui/UIManager.h"
#include "ui/UI_ResourcesBar.h"
#include "ui/WinPanel.h"

namespace {

using GameState = Data::GameState;
using ResultType = Data::ResultType;
using RewardType = Data::RewardType;
using StartType = Data::GameStartType;

// Lets a test write a bonus as kind and amount, so a braced list of calls makes up the reward list
// of one win.
Data::RewardData Reward(RewardType type, int amount) {
    Data::RewardData reward;
    reward.Reward_Type = type;
    reward.Amount = amount;
    return reward;
}

TEST(ResultPanelCoinsTest, DestroyedBlocksTimesIncomeRoundHalvesToTheEvenNeighbour) {
    struct Case {
        int blocks;
        int incomeLevel;
        int coins;
        const char* why;
    };
    const Case cases[] = {
        {7, 5, 10, "10.5 goes down to the even 10"},
        {1, 5, 2, "1.5 goes up to the even 2"},
        {3, 5, 4, "4.5 goes down to 4"},
        {15, 1, 16, "16.5 goes down to 16, not up as halves-up would"},
        {5, 1, 6, "5.5 goes up to 6"},
        {1, 15, 2, "2.5 goes down to 2"},
        {45, 3, 58, "45 x 1.3 in single precision is just under 58.5; double gives 59"},
        {33, 2, 40, "39.6 is not a half: nearest"},
        {13, 0, 13, "income level 0 pays one coin a block"},
        {0, 7, 0, "no blocks, no coins"},
    };
    // A case passes when the single-precision product, rounded to the nearest whole number, gives
    // the listed coins. With 7 blocks at level 5 the income is 1.5, the product is 10.5, and the
    // tie goes to the even 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The level becomes a multiplier in float: level 0 gives 1 and level 5 gives 1.5. The type
        // matters as much as the formula. 15 blocks times 1.1f is about 16.50000036, which a float
        // stores as exactly 16.5 and so rounds to 16, while the same product kept in double would
        // round up to 17.
        const float income = static_cast<float>(c.incomeLevel) * 0.1f + 1.0f;
        EXPECT_EQ(ResultPanel::CoinsFor(c.blocks, income), c.coins);
    }
}

// The game scene with the interface loaded, in its first idle on a fresh save.
class ResultPanelTest : public enginetest::EngineTest {
protected:
    // Raw pointers into the loaded scenes, looked up by each SetUp and not owned here. A test must
    // not use them after another scene load.
    Game_Manager* manager = nullptr;
    DataController* data = nullptr;
    LevelController* level = nullptr;
    PlayController* play = nullptr;
    UIManager* ui = nullptr;
    WinPanel* win = nullptr;
    LosePanel* lose = nullptr;

    void SetUp() override {
        // The time scale and the three flags are static, so they outlive a test. They are set
        // before the scene loads, so that its first idle doesn't start from what an earlier test
        // left behind.
        engine::Time::SetTimeScale(1);
        Game_Manager::IsPlaying = false;
        Game_Manager::isGameSkipped = false;
        Game_Manager::isGameContinued = false;
        scenes::RegisterBuildList(engine.Scenes());
        engine.Scenes().LoadScene(1);
        // The lookup is repeated inside the condition because the manager need not exist yet when
        // LoadScene returns. If the menu isn't reached within the limit of 600, the ASSERT ends
        // SetUp and the test body doesn't run.
        ASSERT_TRUE(engine.StepUntil(
            [&] {
                manager = engine.Scenes().FindFirstObjectOfType<Game_Manager>();
                return manager != nullptr && manager->CurrentGameState() == GameState::Idle;
            },
            600));
        data = DataController::Instance();
        level = LevelController::Instance();
        play = PlayController::Instance();
        // The manager's reference object hands out both panels. The ASSERTs stop here on a null,
        // before a test could follow one.
        ui = engine.Scenes().FindFirstObjectOfType<UIManager>();
        ASSERT_NE(ui, nullptr);
        win = ui->uIRef->winPanel.Get();
        lose = ui->uIRef->losePanel.Get();
        ASSERT_NE(win, nullptr);
        ASSERT_NE(lose, nullptr);
    }

    void TearDown() override {
        // A test may end paused, as the one for the lose panel's OK does with its scale of 0, so
        // the static values are put back for whatever runs next.
        engine::Time::SetTimeScale(1);
        Game_Manager::isGameContinued = false;
    }

    // Starts a new game from the menu (or goes on with the one running) and ends it at once
    // with `blocks` destroyed and, for a win, the bonus stage's `rewards`.
    void EndLevel(ResultType result, int blocks, std::vector<Data::RewardData> rewards = {}) {
        // A game that is already running is kept, which is how a loss after Continue or Retry
        // still counts for that attempt. A result left on screen must first be left through a
        // button or ReturnToMain, or the next ASSERT fails. An ASSERT here ends this helper but
        // not the test that called it.
        if (manager->CurrentGameState() == GameState::Idle) manager->StartGame(StartType::NewGame);
        ASSERT_EQ(manager->CurrentGameState(), GameState::Game);
        // Blocks and rewards are written while the game runs and before the level ends, so the
        // result that follows works from these numbers.
        play->destroyedBlocks = blocks;
        level->rewards = std::move(rewards);
        if (result == ResultType::Win) {
            level->WinLevel();
        } else {
            level->LoseLevel();
        }
        ASSERT_EQ(manager->CurrentGameState(), GameState::Result);
    }

    // 0.6 s at 1/60 s a frame.
    void WaitUntilShown() { engine.StepFrames(36); }

    // Reads the active flag of the panel's Holder, since it is the Holder that is switched on and
    // off while the panel component itself stays reachable.
    static bool Shown(const UI_Panel* panel) { return panel->Holder->gameObject()->ActiveSelf(); }

    // A finger on the middle of the button, through the input service and the hit test.
    void Tap(const engine::Button* button) {
        // Press and release share one point and the pointer id 7, so they make up one tap. The
        // frame stepped afterwards lets the input be handled, so callers can check the outcome at
        // once, including anything due at the end of that frame.
        const engine::Vector2 at =
            button->gameObject()->GetComponent<engine::RectTransform>()->CanvasRect().Center();
        engine::Input::Current().PointerDown(7, at);
        engine::Input::Current().PointerUp(7, at);
        engine.StepFrames(1);
    }

    // This is the text on the bar, not the balance. It trails data->Coins while flown coins are
    // being counted up, so compare it only after waiting.
    std::string BarCoins() const { return ui->uIRef->commonUI->resourcesBar->textCoin->text; }
};

TEST_F(ResultPanelTest, AResultShowsAfterSixTenthsOfRealTimeAlsoWhilePaused) {
    struct Case {
        const char* name;
        ResultType result;
        float timeScale;
    };
    const Case cases[] = {
        {"win", ResultType::Win, 1},
        {"loss", ResultType::Lose, 1},
        {"paused win", ResultType::Win, 0},
        {"paused loss", ResultType::Lose, 0},
    };
    // Each case looks on both sides of the limit: 35 frames are about 0.583 s and the panel is
    // still hidden, the 36th makes 0.6 s and it shows. The paused cases run with a time scale of
    // 0, so a wait in scaled time would never end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cast gives both arms of the conditional a common type. WinPanel and LosePanel
        // pointers don't convert to each other, but both convert to ResultPanel.
        ResultPanel* panel = c.result == ResultType::Win ? static_cast<ResultPanel*>(win) : lose;
        ResultPanel* other = c.result == ResultType::Win ? static_cast<ResultPanel*>(lose) : win;
        // Set before the level ends, so the whole wait runs at the case's scale.
        engine::Time::SetTimeScale(c.timeScale);
        EndLevel(c.result, 4);
        engine.StepFrames(35);
        EXPECT_FALSE(Shown(panel));
        engine.StepFrames(1);
        EXPECT_TRUE(Shown(panel));
        EXPECT_FALSE(panel->has_pressed_ok);
        EXPECT_FALSE(Shown(other));

        engine::Time::SetTimeScale(1);
        // Hides the panel at once, with no frame stepped in between, and brings back Idle, from
        // which EndLevel starts a new game for the next case.
        manager->ReturnToMain();
        EXPECT_FALSE(Shown(panel));
    }
}

TEST_F(ResultPanelTest, AResultLeftBeforeItShowsStaysHidden) {
    for (ResultType result : {ResultType::Win, ResultType::Lose}) {
        SCOPED_TRACE(Data::ToString(result));
        EndLevel(result, 4);
        // Ten frames are about 0.17 s, well before the panel is due. The second stepped after
        // leaving runs past the 0.6 s mark, so a wait that was still pending would show its panel
        // over the menu and fail the checks.
        engine.StepFrames(10);
        manager->ReturnToMain();
        engine.StepSeconds(1);
        EXPECT_FALSE(Shown(win));
        EXPECT_FALSE(Shown(lose));
    }
}

// Runs in order on one scene, so a later win also shows that the items an earlier win showed
// are hidden again.
TEST_F(ResultPanelTest, AWinShowsItsBonusItemsAndOKCreditsThemBeforeTheBaseCoins) {
    // The three counts are both the credit expected from OK and the sign of what is shown: a count
    // of 0 means that item must be hidden.
    struct Case {
        const char* name;
        std::vector<Data::RewardData> rewards;
        int coins, gems, hearts;
    };
    const std::vector<Case> cases = {
        {"all three",
         {Reward(RewardType::Coins, 30), Reward(RewardType::Gems, 2), Reward(RewardType::Heart, 1)},
         30,
         2,
         1},
        {"coins and a heart",
         {Reward(RewardType::Coins, 12), Reward(RewardType::Heart, 1)},
         12,
         0,
         1},
        {"nothing collected", {}, 0, 0, 0},
    };
    // Income is a level, not a factor: 5 means 1.5 coins a block, so the 7 blocks of each case
    // earn 10.5, rounded to the base reward of 10 that is checked below.
    data->Income = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndLevel(ResultType::Win, 7, c.rewards);
        WaitUntilShown();
        ASSERT_TRUE(Shown(win));
        EXPECT_EQ(win->CoinReward->Amount(), 10);
        EXPECT_EQ(win->CoinReward->text_amount->text, "10");
        // Pairs each bonus item with its expected amount. A hidden item's text isn't checked, as
        // nobody sees it.
        const struct {
            RewardItem* item;
            int amount;
        } bonus[] = {{win->Bonus_CoinReward.Get(), c.coins},
                     {win->Bonus_GemReward.Get(), c.gems},
                     {win->Bonus_HeartReward.Get(), c.hearts}};
        for (const auto& b : bonus) {
            SCOPED_TRACE(b.item->gameObject()->name);
            EXPECT_EQ(b.item->gameObject()->ActiveSelf(), b.amount > 0);
            if (b.amount > 0) {
                EXPECT_EQ(b.item->text_amount->text, std::to_string(b.amount));
            }
        }

        // Read after the panel has shown and just before OK, so the differences below come from
        // the press alone.
        const int coins = data->Coins;
        const int gems = data->Gems;
        const int hearts = data->Hearts;
        // InvokeClick runs the button without stepping a frame, unlike Tap. That keeps the two
        // payments apart: in the first case the balance rises by 30 at once and by 40 in total
        // after the next frame.
        win->OKButton->InvokeClick();
        EXPECT_TRUE(win->has_pressed_ok);
        EXPECT_EQ(data->Coins, coins + c.coins);
        EXPECT_EQ(data->Gems, gems + c.gems);
        EXPECT_EQ(data->Hearts, hearts + c.hearts);
        // The base coins come at the end of the frame.
        engine.StepFrames(1);
        EXPECT_EQ(data->Coins, coins + c.coins + 10);
        EXPECT_EQ(data->Gems, gems + c.gems);
        EXPECT_EQ(data->Hearts, hearts + c.hearts);

        // A little more than the second for which OK holds the result on screen before it returns
        // to the menu.
        engine.StepSeconds(1.1);
        EXPECT_EQ(manager->CurrentGameState(), GameState::Idle);
        EXPECT_FALSE(Shown(win));
        // The flown coins have been counted up on the bar.
        engine.StepSeconds(1);
        EXPECT_EQ(BarCoins(), Helper::FormatNumberAbbreviated(data->Coins));
    }
}

TEST_F(ResultPanelTest, OKOnTheLosePanelPaysOnceAndReturnsToTheMenuAfterARealSecond) {
    // Income level 0: one coin a block. Paused, since the result screen may be reached so.
    engine::Time::SetTimeScale(0);
    // Taken before the level ends, so the checks also cover the time until the panel shows: the 7
    // coins must come from OK and not from the loss itself.
    const int coins = data->Coins;
    EndLevel(ResultType::Lose, 7);
    WaitUntilShown();
    ASSERT_TRUE(Shown(lose));
    EXPECT_EQ(lose->CoinReward->text_amount->text, "7");

    // Tap steps one frame, so the base coins due at its end are already in the balance on the next
    // line.
    Tap(lose->OKButton.Get());
    EXPECT_EQ(data->Coins, coins + 7);
    // Further presses during the collect routine change nothing.
    Tap(lose->OKButton.Get());
    // One repeat goes through the hit test and one straight to the button, so paying once can't
    // depend on the input route alone.
    lose->OKButton->InvokeClick();
    // With the two frames the taps stepped, this reaches about 0.88 s after OK, still short of the
    // second. The 0.2 s further down brings it to about 1.08 s. The time scale is 0 throughout, so
    // the pause has to run on real time.
    engine.StepSeconds(0.85);
    EXPECT_EQ(manager->CurrentGameState(), GameState::Result);
    EXPECT_EQ(data->Coins, coins + 7);

    engine.StepSeconds(0.2);
    EXPECT_EQ(manager->CurrentGameState(), GameState::Idle);
    EXPECT_FALSE(Shown(lose));
    EXPECT_EQ(data->Coins, coins + 7);
}

TEST_F(ResultPanelTest, ContinueCostsAHeartOncePerAttemptAndRetryStartsAfresh) {
    engine::GameObject* resume = lose->ContinueButton->gameObject();
    // The group around the button's content, whose alpha shows the dimming: 1 when a heart can
    // pay, 0.5 when none can.
    engine::CanvasGroup* content = lose->ContinueButton_content.Get();
    // Exactly one heart, so the first continue can be paid and the later losses find none left.
    data->Hearts = 1;
    EndLevel(ResultType::Lose, 3);
    WaitUntilShown();
    ASSERT_TRUE(resume->ActiveSelf());
    EXPECT_TRUE(lose->ContinueButton->IsInteractable());
    EXPECT_FLOAT_EQ(content->alpha, 1);

    Tap(lose->ContinueButton.Get());
    // Tap has already stepped a frame, so the new state, the spent heart and the hidden panel are
    // read directly. The game is running again, and the next EndLevel therefore ends this same
    // attempt.
    EXPECT_EQ(manager->CurrentGameState(), GameState::Game);
    EXPECT_EQ(manager->CurrentStartGameType(), StartType::Continue);
    EXPECT_EQ(data->Hearts, 0);
    EXPECT_FALSE(Shown(lose));

    // The second loss of the same attempt has no continue to offer.
    EndLevel(ResultType::Lose, 5);
    WaitUntilShown();
    // Hidden outright rather than dimmed, although the heart is gone as well. A used continue
    // takes the button away; a missing heart alone, as at the end of this test, leaves it visible
    // but disabled.
    EXPECT_FALSE(resume->ActiveSelf());

    Tap(lose->RetryButton.Get());
    EXPECT_EQ(manager->CurrentGameState(), GameState::Game);
    EXPECT_EQ(manager->CurrentStartGameType(), StartType::Retry);
    // Retry clears the mark of a used continue. If it stayed set, the next loss would not offer
    // the button again.
    EXPECT_FALSE(Game_Manager::isGameContinued);
    EXPECT_FALSE(Shown(lose));

    // A fresh attempt offers it again, but without a heart it is dimmed and a tap does nothing.
    EndLevel(ResultType::Lose, 2);
    WaitUntilShown();
    ASSERT_TRUE(resume->ActiveSelf());
    EXPECT_FALSE(lose->ContinueButton->IsInteractable());
    EXPECT_FLOAT_EQ(content->alpha, 0.5f);
    // The tap lands on the dimmed button itself, so the unchanged state and heart count show that
    // disabling it holds for real input. Hearts must stay at 0 and not go negative.
    Tap(lose->ContinueButton.Get());
    EXPECT_EQ(manager->CurrentGameState(), GameState::Result);
    EXPECT_TRUE(Shown(lose));
    EXPECT_EQ(data->Hearts, 0);
}

TEST_F(ResultPanelTest, ButtonsKeepOneListenerAcrossResultsAndRepeatedWiring) {
    // The lose panel comes up twice and the win panel once, and the interface is then initialised
    // a second time. Wiring that added a listener each time would leave counts above 1, and one
    // press would then run its handler more than once.
    for (ResultType result : {ResultType::Lose, ResultType::Win, ResultType::Lose}) {
        EndLevel(result, 1);
        WaitUntilShown();
        manager->ReturnToMain();
    }
    ui->uIRef->InitializeUI();
    for (const engine::Button* button : {win->OKButton.Get(), lose->OKButton.Get(),
                                         lose->ContinueButton.Get(), lose->RetryButton.Get()}) {
        SCOPED_TRACE(button->gameObject()->name);
        EXPECT_EQ(button->ListenerCount(), 1);
    }
}

TEST_F(ResultPanelTest, ARewardItemCreditsOnlyTheKindItStandsFor) {
    struct Case {
        RewardType type;
        int coins, gems, hearts;
    };
    const Case cases[] = {
        {RewardType::Coins, 25, 0, 0},
        {RewardType::Gems, 0, 25, 0},
        {RewardType::Heart, 0, 0, 25},
        // A combined bit or an unknown value has no kind to pay.
        {static_cast<RewardType>(3), 0, 0, 0},
        {static_cast<RewardType>(8), 0, 0, 0},
    };
    // A bare item made by hand, with the text on the same object. The text is assigned before
    // SetAmount, which writes the number into it.
    engine::GameObject* object =
        engine::RectTransform::Create("Item", win->transform())->gameObject();
    auto* item = object->AddComponent<RewardItem>();
    item->text_amount = object->AddComponent<engine::Text>();
    item->SetAmount(25);
    EXPECT_EQ(item->text_amount->text, "25");
    // The same item is reused with only its kind changed. Collecting leaves the amount alone, so
    // the second and third cases still pay the 25 set once above.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        item->rewardType = c.type;
        const int coins = data->Coins;
        const int gems = data->Gems;
        const int hearts = data->Hearts;
        // Made anew for each case, so an error is reported against the kind that caused it. The
        // kinds without a payout must also pass without an error in the log.
        engine::LogCapture log;
        item->CollectReward();
        EXPECT_EQ(data->Coins - coins, c.coins);
        EXPECT_EQ(data->Gems - gems, c.gems);
        EXPECT_EQ(data->Hearts - hearts, c.hearts);
        for (const auto& line : log.Lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

TEST_F(ResultPanelTest, TheCardsStartHiddenWithTheirPartsOnScreenAndThumbSizedButtons) {
    // Checked right after SetUp, before any level has ended.
    EXPECT_FALSE(Shown(win));
    EXPECT_FALSE(Shown(lose));
    ASSERT_NE(win->CoinReward.Get(), nullptr);
    ASSERT_NE(lose->CoinReward.Get(), nullptr);
    EXPECT_EQ(win->Bonus_CoinReward->rewardType, RewardType::Coins);
    EXPECT_EQ(win->Bonus_GemReward->rewardType, RewardType::Gems);
    EXPECT_EQ(win->Bonus_HeartReward->rewardType, RewardType::Heart);

    // Every bonus item shown, so the row lays them all out.
    data->Hearts = 1;
    EndLevel(ResultType::Win, 12,
             {Reward(RewardType::Coins, 125), Reward(RewardType::Gems, 3),
              Reward(RewardType::Heart, 2)});
    WaitUntilShown();
    ASSERT_TRUE(Shown(win));
    // Both cards at once only to measure them; the game never shows them together.
    lose->Holder->gameObject()->SetActive(true);
    // The card just switched on needs a frame of layout before its rectangles can be measured.
    engine.StepFrames(1);

    // Checks that a part belongs to the panel's Holder and lies within the 1080 by 1920 canvas,
    // then returns its rectangle for further checks. It uses EXPECT because an ASSERT can't be
    // used in a function that returns a value.
    auto inside = [](const engine::Component* part, const UI_Panel* panel) {
        SCOPED_TRACE(part->gameObject()->name);
        EXPECT_TRUE(part->transform()->IsChildOf(panel->Holder->transform()));
        const engine::WidgetRect r =
            part->gameObject()->GetComponent<engine::RectTransform>()->CanvasRect();
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, 1080);
        EXPECT_LE(r.y + r.height, 1920);
        return r;
    };
    for (const engine::Button* button : {win->OKButton.Get(), lose->OKButton.Get(),
                                         lose->ContinueButton.Get(), lose->RetryButton.Get()}) {
        const engine::WidgetRect r =
            inside(button, button == win->OKButton.Get() ? static_cast<UI_Panel*>(win) : lose);
        EXPECT_GE(r.height, 150);
        EXPECT_GE(r.width, 500);
    }
    inside(win->CoinReward.Get(), win);
    inside(lose->CoinReward.Get(), lose);
    // A width of 0 means there is no previous item yet, so the first one skips the comparison.
    // After that, an item whose left edge is at 300 and whose width is 200 requires the next to
    // start at 500 or further right.
    engine::WidgetRect last{};
    for (const RewardItem* item :
         {win->Bonus_CoinReward.Get(), win->Bonus_GemReward.Get(), win->Bonus_HeartReward.Get()}) {
        const engine::WidgetRect r = inside(item, win);
        // Side by side, in order, without overlapping.
        if (last.width > 0) {
            EXPECT_GE(r.x, last.x + last.width);
        }
        last = r;
    }
}

}  // namespace
