#include "ui/shop/UpgradeObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "game/GameSounds.h"
#include "game/Helper.h"
#include "progress/DataController.h"
#include "progress/ProgressLimits.h"
#include "ui/AffordHint.h"

namespace {

int LevelOf(const DataController& data, Data::UpgradeType type) {
    switch (type) {
        case Data::UpgradeType::Damage:
            return data.Damage;
        case Data::UpgradeType::Rate:
            return data.Rate;
        case Data::UpgradeType::Income:
            return data.Income;
    }
    return 0;
}

}  // namespace

int UpgradeObject::PriceOf(float formula) {
    // Worked in double: a level the save may hold prices within int, but a cast of a float
    // beyond it would not wrap, it would be undefined.
    const double price = std::ceil(static_cast<double>(formula));
    if (std::isnan(price)) return -1;
    return static_cast<int>(std::clamp<double>(price, -ProgressLimits::kMax, ProgressLimits::kMax));
}

namespace {

void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* live = label.Get()) live->text = text;
}

}  // namespace

void UpgradeObject::OnEnable() {
    UpdateUI();
}

void UpgradeObject::UpdateUI() {
    const int level = LevelOf(*DataController::Instance(), upgradeType);
    Write(text_PreviousValue, std::to_string(100 + 10 * int64_t{level}) + "%");
    Write(text_CurrentValue, std::to_string(110 + 10 * int64_t{level}) + "%");
    SetPrice();
    Write(text_Price, Helper::FormatNumberAbbreviated(Price));
}

void UpgradeObject::SetPrice() {
    Price = PriceOf(DataController::Instance()->GetUpgradePrice(upgradeType));
    if (AffordHint* live = hint.Get()) live->amount = Price;
}

void UpgradeObject::Upgrade() {
    // Charged at today's price, never a stale one from a row that was not shown since.
    SetPrice();
    DataController* data = DataController::Instance();
    if (data->CheckPay(Data::ResourcesType::Coins, Price)) {
        Data::UpgradeEvent::Trigger(upgradeType, Data::ResourcesType::Coins, Price);
    } else {
        GameSounds::Unaffordable();
        if (const AffordHint* live = hint.Get()) live->Explain();
    }
    SetPrice();
    UpdateUI();
}

void UpgradeObject::RemapReferences(const engine::CloneMap& map) {
    map.Remap(text_PreviousValue);
    map.Remap(text_CurrentValue);
    map.Remap(text_Price);
    map.Remap(hint);
}
