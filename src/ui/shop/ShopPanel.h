#pragma once
// The shop of the main menu: offers that trade one resource for another, and the three free gifts
// of coins, gems and hearts that open every 12 hours.

#include "engine/core/Ref.h"
#include "ui/UI_Panel.h"
#include "ui/shop/DailyShopItem.h"
#include "ui/shop/ShopItem.h"

class ShopPanel : public UI_Panel {
public:
    ENGINE_CLONEABLE(ShopPanel)

    engine::Ref<DailyShopItem> CoinsDailyItem;
    engine::Ref<DailyShopItem> GemsDailyItem;
    engine::Ref<DailyShopItem> HeartsDailyItem;

    // Once, when the toolbar builds its options: the gifts read their times.
    void InitializePanel() override;

    // Buys one offer: the progress store trades, the paid counter changes at once and the bought
    // icons fly to theirs. False, with "Cannot Pay" logged, when the price cannot be paid.
    static bool GetItem(const ShopItem& shopItem);

    void RemapReferences(const engine::CloneMap& map) override;
};
