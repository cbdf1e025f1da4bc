/*
 * Takes a result card from the level's end to the return to the menu. OnResult fills in the coins
 * and texts, then starts two routines: one shows the holder after a delay, the other readies its
 * drawing in the meantime. The first choice taken shuts out later ones until ShowResult opens the
 * card again. OK's routine collects the coins, waits and ends the result, while OnIdle stops both
 * starting routines and hides the holder.
 */
#include "ui/ResultPanel.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/FrameRenderer.h"
#include "levels/LevelController.h"
#include "play/PlayController.h"
#include "progress/DataController.h"
#include "ui/UIManager.h"

int ResultPanel::CoinsFor(int destroyedBlocks, float incomeTotal) {
    const float product = static_cast<float>(destroyedBlocks) * incomeTotal;
    // nearbyint rounds in the current mode, which is to nearest with ties to even.
    const float rounded = std::nearbyint(product);
    // NaN would fail both comparisons below and reach the cast, which is undefined for it, so it
    // is caught first.
    if (std::isnan(rounded)) return 0;
    // As a float the largest int, 2147483647, becomes 2147483648, which no longer fits an int; the
    // comparison therefore includes equality.
    if (rounded >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

void ResultPanel::InitializePanel() {
    engine::Button* button = OKButton.Get();
    if (button == nullptr) {
        engine::Log::Error("ResultPanel " + engine::Quoted(gameObject()->name) +
                           " has no OKButton");
        return;
    }
    // Clearing first keeps a repeated initialisation from stacking a second listener; it also
    // drops listeners added elsewhere before this call.
    button->RemoveAllListeners();
    // The button may outlive the panel when the scene goes.
    button->AddListener([self = engine::Ref<ResultPanel>(this)] {
        if (ResultPanel* panel = self.Get()) panel->OK();
    });
}

void ResultPanel::OnResult() {
    SetBaseCoinReward();
    // A loss has moved the score aside for a continue to give back.
    const DataController* data = DataController::Instance();
    const bool lost = LevelController::Instance()->Result() == Data::ResultType::Lose;
    SetSummary(PlayController::Instance()->levelPoints, lost ? data->cachedScore : data->Score);
    // An earlier result's routines end before their handles are overwritten, since StopShowing
    // could no longer reach them afterwards.
    StopShowing();
    showRoutine = StartRoutine(ShowResult());
    prepareRoutine = StartRoutine(PrepareCard());
}

void ResultPanel::OnIdle() {
    StopShowing();
    if (engine::RectTransform* holder = Holder.Get()) holder->gameObject()->SetActive(false);
}

void ResultPanel::SetBaseCoinReward() {
    RewardItem* item = CoinReward.Get();
    if (item == nullptr) {
        engine::Log::Error("ResultPanel " + engine::Quoted(gameObject()->name) +
                           " has no CoinReward");
        return;
    }
    item->rewardType = Data::RewardType::Coins;
    item->SetAmount(CoinsFor(PlayController::Instance()->destroyedBlocks,
                             DataController::Instance()->IncomeTotal()));
}

bool ResultPanel::TakeChoice() {
    if (has_pressed_ok) return false;
    has_pressed_ok = true;
    return true;
}

void ResultPanel::SetSummary(int levelPoints, int runTotal) {
    if (engine::Text* summary = text_Summary.Get()) {
        summary->text = "LEVEL " +
                        std::to_string(LevelController::Instance()->CurrentLevelNumber()) +
                        "   POINTS " + std::to_string(levelPoints);
    }
    if (engine::Text* total = text_Total.Get())
        total->text = "RUN TOTAL " + std::to_string(runTotal);
}

void ResultPanel::OK() {
    if (TakeChoice()) StartRoutine(okCO());
}

engine::Routine ResultPanel::okCO() {
    co_await engine::EndOfFrame();
    // Collected before the wait, so the icons have leaveDelay to fly; a missing CoinReward skips
    // the credit but still leads back to the menu.
    if (RewardItem* item = CoinReward.Get()) item->CollectReward();
    co_await engine::WaitForSecondsRealtime(leaveDelay);
    UIManager::Instance()->EndResult();
}

engine::Routine ResultPanel::ShowResult() {
    co_await engine::WaitForSecondsRealtime(showDelay);
    // Cleared here and not in OnResult, so a choice taken on the previous showing keeps blocking
    // until the card is due to appear again.
    has_pressed_ok = false;
    if (engine::RectTransform* holder = Holder.Get()) {
        holder->gameObject()->SetActive(true);
    } else {
        engine::Log::Error("UI_Panel " + engine::Quoted(gameObject()->name) + " has no Holder");
    }
}

engine::Routine ResultPanel::PrepareCard() {
    // From the next frame: the card's own OnResult and its subclass's have set its texts.
    co_await engine::NextFrame();
    for (;;) {
        engine::RectTransform* holder = Holder.Get();
        // Once the holder is active there is nothing left to ready ahead of time, and without a
        // holder the loop would have nothing to work on.
        if (holder == nullptr || holder->gameObject()->ActiveSelf()) co_return;
        // True ends the work; otherwise the next share waits for the next frame, and the holder is
        // fetched and checked again.
        if (engine::FrameRenderer::Current().Prepare(*holder->gameObject())) co_return;
        co_await engine::NextFrame();
    }
}

void ResultPanel::StopShowing() {
    StopRoutine(showRoutine);
    showRoutine = {};
    StopRoutine(prepareRoutine);
    prepareRoutine = {};
}

void ResultPanel::RemapReferences(const engine::CloneMap& map) {
    UI_Panel::RemapReferences(map);
    map.Remap(CoinReward);
    map.Remap(OKButton);
    map.Remap(text_Summary);
    map.Remap(text_Total);
}
