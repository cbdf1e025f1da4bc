#pragma once
// A pickup of the bonus stage: a coin, a gem or a heart riding the reward container down the
// field; the piece collects it by touch and the reward spawner counts it.

#include "game/Data.h"
#include "play/ICollectable.h"
#include "play/MoveableObj.h"

class RewardObj : public MoveableObj, public ICollectable {
public:
    ENGINE_CLONEABLE(RewardObj)

    // Set on each pickup template.
    Data::RewardType rewardType = Data::RewardType::Coins;

    // Reports the pickup to the reward spawner, which counts it and returns it to its pool.
    void OnCollect() override;
};
