/*
 * Runs a countdown for one power-up item at a time. ShowPowerUp picks the item, activates it and
 * fills the timer; Update lowers the timer and redraws the item each frame until it hands over to
 * EndCurrentPowerUp. A null currentItem is the idle state, in which Update does nothing.
 */
#include "ui/UI_GetPowerUp.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/Helper.h"

void UI_GetPowerUp::ShowPowerUp(Data::PowerUpType powerUpType) {
    if (currentItem.Get() != nullptr) {
        engine::Log::Error("Cannot Show Two Power ups");
        return;
    }
    // Looked up before any state changes, so a kind without an item leaves the indicator idle and
    // ready for the next call.
    UI_PowerUpItem* item = ItemFor(powerUpType);
    if (item == nullptr) {
        engine::Log::Error("UI_GetPowerUp has no item for power up " + Data::ToString(powerUpType));
        return;
    }
    currentItem = item;
    item->gameObject()->SetActive(true);
    ResetTimer();
}

void UI_GetPowerUp::ResetTimer() {
    timer = Data::powerUp_Activate_duration;
}

void UI_GetPowerUp::EndCurrentPowerUp() {
    UI_PowerUpItem* item = currentItem.Get();
    if (item == nullptr) return;
    timer = 0;
    item->gameObject()->SetActive(false);
    currentItem.Reset();
}

UI_PowerUpItem* UI_GetPowerUp::ItemFor(Data::PowerUpType powerUpType) const {
    switch (powerUpType) {
        case Data::PowerUpType::FireballBullet:
            return UI_FireBall.Get();
        case Data::PowerUpType::DoubleShoot:
            return UI_DoubleShoot.Get();
        case Data::PowerUpType::DoubleRate:
            return UI_DoubleRate.Get();
        case Data::PowerUpType::DoubleDamage:
            return UI_DoubleDamage.Get();
        case Data::PowerUpType::Freeze:
            return UI_Freeze.Get();
    }
    return nullptr;
}

void UI_GetPowerUp::Update() {
    UI_PowerUpItem* item = currentItem.Get();
    if (item == nullptr) return;
    // Tested before the subtraction: the frame that reaches zero still draws its empty mask, and
    // the item is hidden on the following Update.
    if (timer <= 0) {
        EndCurrentPowerUp();
        return;
    }
    timer -= engine::Time::DeltaTime();
    // The last step usually overshoots below zero; the text stays at 00:00 for that frame
    // rather than showing a negative time.
    const float shown = std::max(timer, 0.0f);
    // The mask gets the share of time left: with 5 of the twenty seconds remaining it is 0.25.
    item->UpdateItem(Helper::TimerFormat(shown, false, true, true),
                     std::clamp(timer / Data::powerUp_Activate_duration, 0.0f, 1.0f));
}

void UI_GetPowerUp::RemapReferences(const engine::CloneMap& map) {
    map.Remap(UI_DoubleRate);
    map.Remap(UI_DoubleDamage);
    map.Remap(UI_FireBall);
    map.Remap(UI_DoubleShoot);
    map.Remap(UI_Freeze);
    map.Remap(currentItem);
}
