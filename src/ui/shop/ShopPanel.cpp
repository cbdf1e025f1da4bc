/*
 * Carries out the shop's trades and starts its daily gifts. A purchase runs in a fixed order: the
 * price is checked, the trade is raised as an event, the paid counter is set, then the icons fly
 * from the offer. The display steps come after the trade and are skipped when their widgets are
 * missing.
 */
#include "ui/shop/ShopPanel.h"

#include "engine/core/Log.h"
#include "game/GameSounds.h"
#include "progress/DataController.h"
#include "ui/CommonUI.h"
#include "ui/GetItem.h"
#include "ui/UIManager.h"
#include "ui/UIRef.h"
#include "ui/UI_ResourcesBar.h"

namespace {

// Null when the UI reference object or its common UI is missing, so callers check before use.
CommonUI* Overlay() {
    UIRef* ref = UIManager::Instance()->uIRef.Get();
    return ref != nullptr ? ref->commonUI.Get() : nullptr;
}

}  // namespace

void ShopPanel::InitializePanel() {
    for (const engine::Ref<DailyShopItem>& gift :
         {CoinsDailyItem, GemsDailyItem, HeartsDailyItem}) {
        if (DailyShopItem* item = gift.Get()) item->Initialize();
    }
}

bool ShopPanel::GetItem(const ShopItem& shopItem) {
    DataController* data = DataController::Instance();
    if (!data->CheckPay(shopItem.ToPay, shopItem.ValueToPay)) {
        engine::Log::Info("Cannot Pay");
        GameSounds::Unaffordable();
        return false;
    }
    // Raised before the counters are touched, so that SetGem, SetCoin or SetHeart runs after the
    // trade.
    Data::ShopEvent::Trigger(shopItem.ToBuy, shopItem.ValueToBuy, shopItem.ToPay,
                             shopItem.ValueToPay);

    CommonUI* common = Overlay();
    if (common == nullptr) return true;
    // The paid counter drops at once; a gift pays nothing, and its counter (often the one the
    // gift fills) keeps the old balance until the flown icons count it up.
    UI_ResourcesBar* bar = common->resourcesBar.Get();
    if (bar != nullptr && shopItem.ValueToPay != 0) {
        if (shopItem.ToPay == Data::ResourcesType::Gems) bar->SetGem();
        if (shopItem.ToPay == Data::ResourcesType::Coins) bar->SetCoin();
        if (shopItem.ToPay == Data::ResourcesType::Hearts) bar->SetHeart();
    }
    ::GetItem* effect = common->getItem.Get();
    // The trade is done by now: a missing effect costs the animation, not the purchase, so the
    // answer stays true.
    if (effect == nullptr) return true;
    const engine::Vector2 from = shopItem.WorldPoint();
    switch (shopItem.ToBuy) {
        case Data::ResourcesType::Coins:
            effect->GetCoin(shopItem.ValueToBuy, from);
            break;
        case Data::ResourcesType::Gems:
            effect->GetGem(shopItem.ValueToBuy, from);
            break;
        case Data::ResourcesType::Hearts:
            effect->GetHeart(shopItem.ValueToBuy, from);
            break;
    }
    return true;
}

// A gift left out here would not be passed through the clone's map.
void ShopPanel::RemapReferences(const engine::CloneMap& map) {
    UI_Panel::RemapReferences(map);
    map.Remap(CoinsDailyItem);
    map.Remap(GemsDailyItem);
    map.Remap(HeartsDailyItem);
}
