#pragma once
// One power-up's entry in the play HUD's indicator: its icon, a mask that empties as the
// power-up runs out, and the time left as text.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/Data.h"

class UI_PowerUpItem : public engine::Component {
public:
    ENGINE_CLONEABLE(UI_PowerUpItem)

    // The kind this item stands for; the indicator picks items by its own fields, not by this.
    Data::PowerUpType powerUpType = Data::PowerUpType::FireballBullet;
    // Its fill amount (0..1) shows the share of the time left.
    engine::Ref<engine::Image> timeMask;
    engine::Ref<engine::Text> text_powerUpTimer;

    void UpdateItem(const std::string& timeFormat, float fillAmount);

    void RemapReferences(const engine::CloneMap& map) override;
};
