#pragma once
// Shared base of the two result panels (win and lose): the coins earned for the blocks destroyed
// in the level, shown after a short pause, and the OK that collects them and returns to the menu.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "ui/RewardItem.h"
#include "ui/UI_Panel.h"

class ResultPanel : public UI_Panel {
public:
    ENGINE_CLONEABLE(ResultPanel)

    engine::Ref<RewardItem> CoinReward;
    engine::Ref<engine::Button> OKButton;
    // The level's number and its own points; under it, the run's total.
    engine::Ref<engine::Text> text_Summary;
    engine::Ref<engine::Text> text_Total;
    // From the first press of any of the card's buttons until the card is shown again: the
    // card answers one choice, so OK's trip to the menu never lands in a continued or retried
    // game, and a continue is never paid for an attempt that does not go on.
    bool has_pressed_ok = false;

    // The pause before a result appears, and the time the collected coins get to fly before
    // the menu returns; both real time, so a paused game still leaves the result screen.
    static constexpr double showDelay = 0.6;
    static constexpr double leaveDelay = 1.0;

    // Destroyed blocks times the income factor, in single precision, halves to the even
    // neighbour: 7 blocks at 1.5 give 10.
    static int CoinsFor(int destroyedBlocks, float incomeTotal);

    void InitializePanel() override;
    void OnResult() override;
    void OnIdle() override;

    // Bound to OKButton; ignored once a button of the card has been taken.
    void OK();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    virtual void SetBaseCoinReward();
    // "LEVEL 12   POINTS 120" and "RUN TOTAL 551": the run's score so far, or the one a loss
    // took away (a continue gives it back).
    void SetSummary(int levelPoints, int runTotal);
    // Collect and leave: one frame, the coins credited and flying, then the menu.
    virtual engine::Routine okCO();

    engine::Routine ShowResult();
    // While the card waits to appear, its looks and texts are readied a frame's share at a
    // time, so that its first frame costs no more than the next.
    engine::Routine PrepareCard();
    // A result left before it appeared (a state change not made by the panel's own buttons)
    // must not show up afterwards.
    void StopShowing();
    // True for the card's first press, false for every later one until the card shows again.
    bool TakeChoice();

private:
    engine::RoutineHandle showRoutine;
    engine::RoutineHandle prepareRoutine;
};
