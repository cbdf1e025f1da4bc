#pragma once
// The play HUD's indicator of the active power-up: shows that power-up's item and counts its
// twenty seconds down on game time, so a paused game freezes it along with the effect.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Data.h"
#include "ui/UI_PowerUpItem.h"

class UI_GetPowerUp : public engine::Component {
public:
    ENGINE_CLONEABLE(UI_GetPowerUp)

    engine::Ref<UI_PowerUpItem> UI_DoubleRate;
    engine::Ref<UI_PowerUpItem> UI_DoubleDamage;
    engine::Ref<UI_PowerUpItem> UI_FireBall;
    engine::Ref<UI_PowerUpItem> UI_DoubleShoot;
    engine::Ref<UI_PowerUpItem> UI_Freeze;
    // The item on screen; none while no power-up is shown. At most one item is active, this one.
    engine::Ref<UI_PowerUpItem> currentItem;
    // Seconds left on the indicator.
    float timer = 0;

    // Refused with an error while another power-up is shown: the first keeps its own timer.
    void ShowPowerUp(Data::PowerUpType powerUpType);
    void ResetTimer();
    // Hides the item; nothing to do when none is shown.
    void EndCurrentPowerUp();

    // The item that stands for that kind; none for a value outside the five.
    UI_PowerUpItem* ItemFor(Data::PowerUpType powerUpType) const;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Update() override;
};
