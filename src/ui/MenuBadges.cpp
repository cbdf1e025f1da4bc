#include "ui/MenuBadges.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "progress/DataController.h"
#include "ui/Toolbar.h"
#include "ui/ToolbarObject.h"
#include "ui/UI_Icon.h"
#include "ui/UI_IconAlert.h"
#include "ui/shop/DailyShopItem.h"
#include "ui/shop/UpgradeObject.h"

int MenuBadges::AffordableUpgrades(DataController& data) {
    int count = 0;
    for (Data::UpgradeType type :
         {Data::UpgradeType::Damage, Data::UpgradeType::Rate, Data::UpgradeType::Income}) {
        const float price = data.GetUpgradePrice(type);
        count += price >= 0 && data.Coins >= UpgradeObject::PriceOf(price);
    }
    return count;
}

int MenuBadges::ReadyGifts() const {
    // One reading of the clock for the three: a run's record keeps every reading.
    const engine::DateTime now = engine::WallClock::Now();
    int count = 0;
    for (const engine::Ref<DailyShopItem>& gift : gifts) {
        if (const DailyShopItem* live = gift.Get()) count += live->IsReadyAt(now);
    }
    return count;
}

// Only while the menu shows: the badges are the menu's, and play has no use for the clock.
void MenuBadges::Update() {
    const Toolbar* bar = toolbar.Get();
    if (bar == nullptr || bar->toolbarObjs.empty()) return;
    const engine::RectTransform* holder = bar->Holder.Get();
    if (holder == nullptr || !holder->gameObject()->ActiveInHierarchy()) return;
    Apply(upgradesOption, AffordableUpgrades(*DataController::Instance()), shownUpgrades_);
    Apply(shopOption, ReadyGifts(), shownGifts_);
}

void MenuBadges::Apply(int option, int count, int& shown) {
    const Toolbar* bar = toolbar.Get();
    if (option < 0 || option >= static_cast<int>(bar->toolbarObjs.size())) return;
    const ToolbarObject* button = bar->toolbarObjs[option].Get();
    const UI_Icon* icon = button != nullptr ? button->_icon.Get() : nullptr;
    UI_IconAlert* badge = icon != nullptr ? icon->alert.Get() : nullptr;
    if (badge == nullptr) return;
    // Every change of the button's icon hides its badge: a hidden badge is shown anew.
    const engine::Component* mark = badge->alertObj.Get();
    const bool visible = mark != nullptr && mark->gameObject()->ActiveSelf();
    if (count == shown && visible == (count > 0)) return;
    shown = count;
    if (count > 0) {
        badge->Show(count);
    } else {
        badge->Hide();
    }
}

void MenuBadges::RemapReferences(const engine::CloneMap& map) {
    map.Remap(toolbar);
    for (engine::Ref<DailyShopItem>& gift : gifts) map.Remap(gift);
}
