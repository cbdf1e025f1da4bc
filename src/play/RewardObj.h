#pragma once
// A pickup of the bonus stage: a coin, a gem or a heart riding the reward container down the
// field; the piece collects it by touch and the reward spawner counts it. The rows start far
// above the field, so a pickup shows only once it has come into the field below the HUD's band.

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
    // Drawn this frame: in the field below the HUD's band.
    bool Shown() const;

protected:
    void OnEnable() override;
    // After the container's slide has moved it this frame, before the frame is drawn.
    void LateUpdate() override;

private:
    // Hidden above the field's entry, fading in over its first stretch below it.
    void ShowBelowEntry();
};
