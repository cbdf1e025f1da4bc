#pragma once
// The panel shown after a won level: the coins for the destroyed blocks and up to three bonus
// rewards gathered in the level's bonus stage.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/Data.h"
#include "ui/ResultPanel.h"
#include "ui/RewardItem.h"

class WinPanel : public ResultPanel {
public:
    ENGINE_CLONEABLE(WinPanel)

    engine::Ref<RewardItem> Bonus_CoinReward;
    engine::Ref<RewardItem> Bonus_GemReward;
    engine::Ref<RewardItem> Bonus_HeartReward;
    // Shown when the level's score beat the high score.
    engine::Ref<engine::GameObject> newHighScore;

    // The base result, then only the bonus items the level gave are shown.
    void OnResult() override;
    void SetRewards(const std::vector<Data::RewardData>& rewards);
    // A type without an item is left out.
    void SetReward(const Data::RewardData& rewardData);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // The shown bonus items are credited at once, in the order coins, gems, hearts; the base
    // coins follow at the end of the frame.
    engine::Routine okCO() override;

private:
    RewardItem* ItemFor(Data::RewardType type) const;
};
