#pragma once
// The play panel's power-up indicator as the UI scene wires it: the counting component on the
// panel's own object and its five hidden items (each a mask image and a timer text) under a
// parent of the caller's choice.

#include <gtest/gtest.h>

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "game/Data.h"
#include "ui/UI_GetPowerUp.h"
#include "ui/UI_PowerUpItem.h"

namespace poweruptest {

inline UI_PowerUpItem* MakeItem(const char* name, engine::Transform* parent,
                                Data::PowerUpType type) {
    engine::RectTransform* node = engine::RectTransform::Create(name, parent);
    auto* item = node->gameObject()->AddComponent<UI_PowerUpItem>();
    item->powerUpType = type;
    item->timeMask = engine::RectTransform::Create("TimeMask", node->transform())
                         ->gameObject()
                         ->AddComponent<engine::Image>();
    item->text_powerUpTimer = engine::RectTransform::Create("Timer", node->transform())
                                  ->gameObject()
                                  ->AddComponent<engine::Text>();
    node->gameObject()->SetActive(false);
    return item;
}

// `counter` carries the indicator; the items go under `items`.
inline UI_GetPowerUp* BuildIndicator(engine::GameObject* counter, engine::Transform* items) {
    auto* indicator = counter->AddComponent<UI_GetPowerUp>();
    using Type = Data::PowerUpType;
    indicator->UI_DoubleRate = MakeItem("UI_DoubleRate", items, Type::DoubleRate);
    indicator->UI_DoubleDamage = MakeItem("UI_DoubleDamage", items, Type::DoubleDamage);
    indicator->UI_FireBall = MakeItem("UI_FireBall", items, Type::FireballBullet);
    indicator->UI_DoubleShoot = MakeItem("UI_DoubleShoot", items, Type::DoubleShoot);
    indicator->UI_Freeze = MakeItem("UI_Freeze", items, Type::Freeze);
    return indicator;
}

inline std::array<UI_PowerUpItem*, 5> Items(const UI_GetPowerUp& indicator) {
    return {indicator.UI_DoubleRate.Get(), indicator.UI_DoubleDamage.Get(),
            indicator.UI_FireBall.Get(), indicator.UI_DoubleShoot.Get(), indicator.UI_Freeze.Get()};
}

// The one active item, or none; several active count as a fault (null with a failure).
inline UI_PowerUpItem* ShownItem(const UI_GetPowerUp& indicator) {
    UI_PowerUpItem* shown = nullptr;
    for (UI_PowerUpItem* item : Items(indicator)) {
        if (item == nullptr || !item->gameObject()->ActiveSelf()) continue;
        if (shown != nullptr) {
            ADD_FAILURE() << "two power-up items are shown";
            return nullptr;
        }
        shown = item;
    }
    return shown;
}

}  // namespace poweruptest
