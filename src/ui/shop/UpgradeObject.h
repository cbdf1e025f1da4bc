#pragma once
// One row of the upgrades menu: what its upgrade gives now and after the next level, the price of
// that level in coins, and the button that buys it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Text.h"
#include "game/Data.h"
#include "ui/AffordHint.h"

class UpgradeObject : public engine::Component {
public:
    ENGINE_CLONEABLE(UpgradeObject)

    engine::Ref<engine::Text> text_PreviousValue;
    engine::Ref<engine::Text> text_CurrentValue;
    engine::Ref<engine::Text> text_Price;
    Data::UpgradeType upgradeType = Data::UpgradeType::Damage;
    // Recomputed before every display.
    int Price = 0;
    // Dims the buy button while the coins fall short, and says so when it is pressed.
    engine::Ref<AffordHint> hint;

    // Every time the row is shown it reads the progress afresh.
    void OnEnable() override;

    void UpdateUI();
    // The progress store's price rounded up to whole coins.
    void SetPrice();
    // The whole-coin price of a formula value, rounded up and held inside the 32-bit range
    // (-1 for an unknown upgrade, as the formula says).
    static int PriceOf(float formula);
    // The buy button's action: a row that cannot be paid for changes nothing.
    void Upgrade();

    void RemapReferences(const engine::CloneMap& map) override;
};
