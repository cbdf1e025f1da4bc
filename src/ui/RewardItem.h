#pragma once
// One amount on a result panel (coins, gems or hearts): shows it, and on collection credits the
// progress store and flies the icons to the resources bar.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/widgets/Text.h"
#include "game/Data.h"

class RewardItem : public engine::Component {
public:
    ENGINE_CLONEABLE(RewardItem)

    // Set on the scene object for the bonus items; the base coin reward sets its own.
    Data::RewardType rewardType = Data::RewardType::Coins;
    int m_amount = 0;
    engine::Ref<engine::Text> text_amount;

    int Amount() const { return m_amount; }
    // Also writes the amount, as a plain integer, to text_amount.
    void SetAmount(int value);

    // Credits the amount first, so the bar's count-up starts from the old balance and ends on
    // the new one. A type without an item (a combined or unknown bit) does nothing.
    void CollectReward();

    // Where the icons start: the item's own place in the world.
    engine::Vector2 WorldPoint() const;

    void RemapReferences(const engine::CloneMap& map) override;
};
