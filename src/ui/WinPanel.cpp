/*
 * Fills the win panel from the level's rewards and hands them out when the panel is confirmed.
 * OnResult hides the bonus items and shows again those that have a reward; okCO later collects
 * from whichever items are active. The items' active flags are therefore the only link between the
 * two steps.
 */
#include "ui/WinPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/RoutineHandle.h"
#include "levels/LevelController.h"
#include "progress/DataController.h"

void WinPanel::OnResult() {
    ResultPanel::OnResult();
    // SetReward only ever shows items, so without this reset a bonus from an earlier win would
    // stay visible and be collected again.
    for (const engine::Ref<RewardItem>* item :
         {&Bonus_CoinReward, &Bonus_GemReward, &Bonus_HeartReward}) {
        if (RewardItem* live = item->Get()) live->gameObject()->SetActive(false);
    }
    SetRewards(LevelController::Instance()->rewards);
    if (engine::GameObject* best = newHighScore.Get())
        best->SetActive(DataController::Instance()->beatHighScore);
}

void WinPanel::SetRewards(const std::vector<Data::RewardData>& rewards) {
    for (const Data::RewardData& reward : rewards) SetReward(reward);
}

// Two rewards of one type go to the same item, with one SetAmount call each.
void WinPanel::SetReward(const Data::RewardData& rewardData) {
    RewardItem* item = ItemFor(rewardData.Reward_Type);
    if (item == nullptr) return;
    item->gameObject()->SetActive(true);
    item->SetAmount(rewardData.Amount);
}

RewardItem* WinPanel::ItemFor(Data::RewardType type) const {
    switch (type) {
        case Data::RewardType::Coins:
            return Bonus_CoinReward.Get();
        case Data::RewardType::Gems:
            return Bonus_GemReward.Get();
        case Data::RewardType::Heart:
            return Bonus_HeartReward.Get();
        default:
            return nullptr;
    }
}

engine::Routine WinPanel::okCO() {
    for (const engine::Ref<RewardItem>* item :
         {&Bonus_CoinReward, &Bonus_GemReward, &Bonus_HeartReward}) {
        RewardItem* live = item->Get();
        // The item's own flag is asked, the one SetReward switched on, and not whether its parents
        // are active.
        if (live != nullptr && live->gameObject()->ActiveSelf()) live->CollectReward();
    }
    // The base routine runs as a routine of its own, and waiting on it keeps this one from
    // finishing earlier.
    const engine::RoutineHandle base = StartRoutine(ResultPanel::okCO());
    co_await engine::WaitForRoutine(base);
}

void WinPanel::RemapReferences(const engine::CloneMap& map) {
    ResultPanel::RemapReferences(map);
    map.Remap(Bonus_CoinReward);
    map.Remap(Bonus_GemReward);
    map.Remap(Bonus_HeartReward);
    map.Remap(newHighScore);
}
