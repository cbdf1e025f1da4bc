/*
 * Tests the power-up indicator at three levels: alone on a hand-built counter, behind a play panel
 * that forwards calls to it, and inside the scene loaded from the build list. ShowPowerUp picks
 * one item and sets the timer to 20; stepped frames then run the timer down and drive the item's
 * text and mask. EndCurrentPowerUp, or the count running out, hides the item and frees the
 * indicator for the next kind. Time advances only when a test steps the engine, and the time scale
 * is static state that the first fixture puts back to 1.
 */
#include "ui/UI_GetPowerUp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/Game_Manager.h"
#include "scenes/BuildList.h"
#include "support/EngineFixture.h"
#include "support/PowerUpHud.h"
#include "ui/PlayPanel.h"
#include "ui/UIManager.h"
#include "ui/UIRef.h"
#include "ui/UITestScene.h"

namespace {

using Type = Data::PowerUpType;
using poweruptest::ShownItem;

class UI_GetPowerUpTest : public enginetest::EngineTest {
protected:
    UI_GetPowerUp* indicator = nullptr;

    void SetUp() override {
        engine::Time::SetTimeScale(1);
        engine::GameObject* counter = MakeObject("PowerUpCounter");
        // The counter stays inactive while BuildIndicator wires it and is switched on only
        // afterwards, so whatever runs on activation finds the item references in place.
        counter->SetActive(false);
        engine::GameObject* items = MakeObject("PowerUps");
        indicator = poweruptest::BuildIndicator(counter, items->transform());
        counter->SetActive(true);
    }

    // The time scale is static and outlives the test. Left at 0 by a test that stopped while
    // paused, it would freeze the countdown in a later fixture that does not set it.
    void TearDown() override { engine::Time::SetTimeScale(1); }

    std::string Text(const UI_PowerUpItem* item) const { return item->text_powerUpTimer->text; }
    // The share of time left, timer / 20: 1 is a full mask, 0 an empty one.
    float Fill(const UI_PowerUpItem* item) const { return item->timeMask->fillAmount; }
};

TEST_F(UI_GetPowerUpTest, EachKindShowsItsOwnItemUntilItIsEnded) {
    const struct {
        Type type;
        UI_PowerUpItem* item;
    } cases[] = {
        {Type::FireballBullet, indicator->UI_FireBall.Get()},
        {Type::DoubleShoot, indicator->UI_DoubleShoot.Get()},
        {Type::DoubleRate, indicator->UI_DoubleRate.Get()},
        {Type::DoubleDamage, indicator->UI_DoubleDamage.Get()},
        {Type::Freeze, indicator->UI_Freeze.Get()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Data::ToString(c.type));
        indicator->ShowPowerUp(c.type);
        EXPECT_EQ(ShownItem(*indicator), c.item);
        EXPECT_EQ(indicator->currentItem.Get(), c.item);
        EXPECT_FLOAT_EQ(indicator->timer, 20);

        // Three seconds bring the timer to about 17, so the 0 checked below has to come from
        // EndCurrentPowerUp. Ending is also what lets the next kind in the loop be shown, since a
        // second power-up is refused while one is up.
        engine.StepSeconds(3);
        indicator->EndCurrentPowerUp();
        EXPECT_EQ(ShownItem(*indicator), nullptr);
        EXPECT_EQ(indicator->currentItem.Get(), nullptr);
        EXPECT_FLOAT_EQ(indicator->timer, 0);
    }
    // Nothing shown: ending again is harmless.
    engine::LogCapture log;
    indicator->EndCurrentPowerUp();
    EXPECT_TRUE(log.Lines().empty());
}

// 20 s less each frame's 1/60: "00:19" with a mask just under full from the first frame, whole
// seconds counted downwards, and the item gone in the frame after the timer reaches 0.
TEST_F(UI_GetPowerUpTest, TheCountdownStartsAt0019AndTheItemGoesTheFrameAfterZero) {
    indicator->ShowPowerUp(Type::DoubleRate);
    UI_PowerUpItem* item = indicator->UI_DoubleRate.Get();
    engine.StepFrames(1);
    EXPECT_EQ(Text(item), "00:19");
    // One frame leaves 20 - 1/60 = 19.9833 s, and 19.9833 / 20 equals 1 - 1/1200, about 0.99917.
    EXPECT_NEAR(Fill(item), 1 - 1.0f / 1200, 1e-5);

    engine.StepFrames(60);  // 18.98 s left
    EXPECT_EQ(Text(item), "00:18");
    EXPECT_NEAR(Fill(item), 18.9833f / 20, 1e-4);

    float lastFill = Fill(item);
    int frames = 61;
    // The count starts at 61 for the frames already stepped. The cap of 1300 ends the loop if the
    // timer stalls, and the ASSERT_LE after it then fails instead of the test hanging.
    while (indicator->timer > 0 && frames < 1300) {
        engine.StepFrames(1);
        ++frames;
        ASSERT_LT(Fill(item), lastFill) << "the mask empties every frame";
        lastFill = Fill(item);
    }
    ASSERT_LE(indicator->timer, 0);
    // 1200 steps of 1/60 in float land within a frame of 20 s.
    EXPECT_NEAR(frames, 1200, 1);
    EXPECT_EQ(ShownItem(*indicator), item) << "still shown in the frame that reached 0";
    EXPECT_EQ(Text(item), "00:00");
    // The last step may carry the timer slightly below 0, yet the comparison with 0 leaves
    // practically no slack: the mask has to stop at empty and the text at 00:00.
    EXPECT_FLOAT_EQ(Fill(item), 0);

    engine.StepFrames(1);
    EXPECT_EQ(ShownItem(*indicator), nullptr);
    EXPECT_EQ(indicator->currentItem.Get(), nullptr);
}

TEST_F(UI_GetPowerUpTest, ASecondPowerUpIsRefusedAndTheFirstKeepsItsTimer) {
    indicator->ShowPowerUp(Type::DoubleDamage);
    engine.StepSeconds(4);
    // About 16 s are left here. No frame is stepped after this, so a refused call that restarted
    // the timer would show up as 20.
    const float left = indicator->timer;

    engine::LogCapture log;
    indicator->ShowPowerUp(Type::Freeze);
    EXPECT_TRUE(log.ContainsError("Cannot Show Two Power ups"));
    EXPECT_EQ(ShownItem(*indicator), indicator->UI_DoubleDamage.Get());
    EXPECT_FLOAT_EQ(indicator->timer, left);

    // The same kind again is a second power-up too.
    indicator->ShowPowerUp(Type::DoubleDamage);
    EXPECT_FLOAT_EQ(indicator->timer, left);
}

TEST_F(UI_GetPowerUpTest, PausingFreezesTheCountdownAndResumingGoesOnFromThere) {
    indicator->ShowPowerUp(Type::Freeze);
    UI_PowerUpItem* item = indicator->UI_Freeze.Get();
    engine.StepSeconds(5.5);
    const std::string text = Text(item);
    const float fill = Fill(item);
    const float timer = indicator->timer;
    // 5.5 s leave about 14.5, cut to 14. The half second keeps small float errors from tipping the
    // text into a neighbouring second.
    EXPECT_EQ(text, "00:14");

    engine::Time::SetTimeScale(0);
    // Frames still run here, only scaled time stands still. Without the pause, 30 s would outlast
    // the 14.5 s left and the item would be gone.
    engine.StepSeconds(30);
    EXPECT_EQ(Text(item), text);
    EXPECT_FLOAT_EQ(Fill(item), fill);
    EXPECT_FLOAT_EQ(indicator->timer, timer);
    EXPECT_EQ(ShownItem(*indicator), item);

    engine::Time::SetTimeScale(1);
    engine.StepFrames(1);
    // Exactly one frame's worth is taken off; the paused 30 s must not be caught up on resuming.
    EXPECT_NEAR(indicator->timer, timer - 1.0f / 60, 1e-5);
}

TEST_F(UI_GetPowerUpTest, AKindOutsideTheFiveIsRefusedWithAnError) {
    engine::LogCapture log;
    indicator->ShowPowerUp(static_cast<Type>(7));
    EXPECT_TRUE(log.ContainsError("UI_GetPowerUp has no item for power up " +
                                  Data::ToString(static_cast<Type>(7))));
    // The refusal has to leave currentItem empty as well. Were it set, the valid call that follows
    // would be turned away as a second power-up.
    EXPECT_EQ(ShownItem(*indicator), nullptr);
    EXPECT_EQ(indicator->currentItem.Get(), nullptr);
    // Still free for a real one.
    indicator->ShowPowerUp(Type::FireballBullet);
    EXPECT_EQ(ShownItem(*indicator), indicator->UI_FireBall.Get());
}

// The play panel passes the power-up controller's calls on to its indicator.
class PlayPanelPowerUpTest : public uitest::UITest {
protected:
    UI_GetPowerUp* indicator = nullptr;

    void SetUp() override {
        UITest::SetUp();
        engine::GameObject* counter = Inactive("PowerUpCounter", play->transform());
        // The items go under Holder, while the counter sits directly under the panel's own
        // transform.
        indicator = poweruptest::BuildIndicator(counter, play->Holder->transform());
        counter->SetActive(true);
        play->uI_GetPowerUp = indicator;
    }
};

TEST_F(PlayPanelPowerUpTest, GetPowerUpShowsTheItemAndKillPowerUpHidesIt) {
    play->GetPowerUp(Type::DoubleShoot);
    EXPECT_EQ(ShownItem(*indicator), indicator->UI_DoubleShoot.Get());
    engine.StepSeconds(2);
    play->KillPowerUp();
    EXPECT_EQ(ShownItem(*indicator), nullptr);
    EXPECT_FLOAT_EQ(indicator->timer, 0);

    // Without an indicator: showing is an error, ending is the idle's harmless call.
    play->uI_GetPowerUp = nullptr;
    engine::LogCapture log;
    // KillPowerUp comes first because one capture serves both calls: the log must be checked as
    // empty before GetPowerUp writes its error to it.
    play->KillPowerUp();
    EXPECT_TRUE(log.Lines().empty());
    play->GetPowerUp(Type::Freeze);
    EXPECT_TRUE(log.ContainsError("PlayPanel has no uI_GetPowerUp"));
}

// The UI scene as the game loads it.
class PowerUpLayoutTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        // These flags are static, so values set by an earlier test would otherwise carry over into
        // the loaded game.
        Game_Manager::IsPlaying = false;
        Game_Manager::isGameSkipped = false;
        // Scene index 1 refers to the build list, so the list has to be registered before
        // LoadScene.
        scenes::RegisterBuildList(engine.Scenes());
        engine.Scenes().LoadScene(1);
        auto* manager = engine.Scenes().FindFirstObjectOfType<Game_Manager>();
        ASSERT_NE(manager, nullptr);
        // Waits for the manager to reach Idle, with a limit of 120. A fatal failure in SetUp makes
        // GoogleTest skip the test body, so the tests use panel without a null check.
        ASSERT_TRUE(engine.StepUntil(
            [&] { return manager->CurrentGameState() == Data::GameState::Idle; }, 120));
        UIManager* ui = engine.Scenes().FindFirstObjectOfType<UIManager>();
        ASSERT_NE(ui, nullptr);
        panel = ui->uIRef->playPanel.Get();
        ASSERT_NE(panel, nullptr);
    }

    PlayPanel* panel = nullptr;
};

TEST_F(PowerUpLayoutTest, ThePlayPanelHoldsOneHiddenItemPerKindWithIconMaskAndTimer) {
    UI_GetPowerUp* indicator = panel->uI_GetPowerUp.Get();
    ASSERT_NE(indicator, nullptr);
    std::vector<const UI_PowerUpItem*> seen;
    for (Type type : {Type::FireballBullet, Type::DoubleShoot, Type::DoubleRate, Type::DoubleDamage,
                      Type::Freeze}) {
        SCOPED_TRACE(Data::ToString(type));
        UI_PowerUpItem* item = indicator->ItemFor(type);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->powerUpType, type);
        EXPECT_FALSE(item->gameObject()->ActiveSelf());
        EXPECT_NE(item->timeMask.Get(), nullptr);
        EXPECT_NE(item->text_powerUpTimer.Get(), nullptr);
        engine::Transform* icon = item->transform()->Find("Icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_NE(icon->gameObject()->GetComponent<engine::Image>(), nullptr);
        // Hidden with the panel.
        EXPECT_TRUE(item->transform()->IsChildOf(panel->Holder->transform()));
        // Each item is compared with those found before it, so two kinds wired to the same item
        // fail here even if every other check passes.
        for (const UI_PowerUpItem* other : seen) EXPECT_NE(other, item);
        seen.push_back(item);
    }
    EXPECT_EQ(indicator->currentItem.Get(), nullptr);
}

// A loss hides the panel while the power-up runs on; a continue must find the indicator
// counted down with it, not twenty seconds behind.
TEST_F(PowerUpLayoutTest, TheIndicatorCountsOnWhileThePanelIsHidden) {
    UI_GetPowerUp* indicator = panel->uI_GetPowerUp.Get();
    ASSERT_NE(indicator, nullptr);
    panel->Show();
    panel->GetPowerUp(Type::Freeze);
    engine.StepSeconds(2);
    panel->Hide();
    engine.StepSeconds(5);
    // 20 - 2 - 5 = 13; a timer that stopped with the panel would still read about 18. The
    // tolerance of 0.05 is three frames of 1/60.
    EXPECT_NEAR(indicator->timer, 13, 0.05);
    panel->Show();
    // ActiveInHierarchy also takes the parents into account, so this needs both the item and the
    // panel's Holder to be showing again.
    EXPECT_TRUE(indicator->UI_Freeze->gameObject()->ActiveInHierarchy());
    panel->KillPowerUp();
}

}  // namespace
