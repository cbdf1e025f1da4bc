#include "app/sim/MenuChores.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/widgets/Text.h"
#include "progress/DataController.h"
#include "ui/shop/DailyShopItem.h"
#include "ui/shop/UpgradeObject.h"

namespace {

int LevelOf(Data::UpgradeType type) {
    const DataController* data = DataController::Instance();
    switch (type) {
        case Data::UpgradeType::Damage:
            return data->Damage;
        case Data::UpgradeType::Rate:
            return data->Rate;
        case Data::UpgradeType::Income:
            return data->Income;
    }
    return 0;
}

}  // namespace

std::optional<MenuChores::Spending> MenuChores::ParseSpending(const std::string& name) {
    if (name == "balanced") return Spending::Balanced;
    if (name == "damage") return Spending::DamageFirst;
    if (name == "none") return Spending::None;
    return std::nullopt;
}

std::string MenuChores::Name(Spending spending) {
    switch (spending) {
        case Spending::Balanced:
            return "balanced";
        case Spending::DamageFirst:
            return "damage";
        case Spending::None:
            return "none";
    }
    return "none";
}

MenuChores::MenuChores() {
    // The panels' holders may be hidden: walk every object, not only the active ones.
    for (engine::Scene* scene : engine::Engine::Current().Scenes().LoadedScenes()) {
        for (const auto& object : scene->Objects()) {
            if (auto* row = object->GetComponent<UpgradeObject>()) rows_.push_back(row);
            if (auto* gift = object->GetComponent<DailyShopItem>()) gifts_.push_back(gift);
        }
    }
}

int MenuChores::ClaimGifts() {
    int opened = 0;
    for (DailyShopItem* gift : gifts_) {
        // What the gift's button reads.
        gift->UpdateTimeToWaitText();
        const engine::Text* label = gift->timeToWaitText.Get();
        if (label == nullptr || label->text != "FREE") continue;
        gift->OpenChest();
        ++opened;
    }
    return opened;
}

UpgradeObject* MenuChores::Row(Data::UpgradeType type) const {
    for (UpgradeObject* row : rows_) {
        if (row->upgradeType == type) return row;
    }
    return nullptr;
}

UpgradeObject* MenuChores::NextBuy(Spending spending) const {
    auto price = [](UpgradeObject* row) {
        row->SetPrice();
        return row->Price;
    };
    UpgradeObject* damage = Row(Data::UpgradeType::Damage);
    UpgradeObject* rate = Row(Data::UpgradeType::Rate);
    UpgradeObject* income = Row(Data::UpgradeType::Income);
    if (damage == nullptr || rate == nullptr || income == nullptr) return nullptr;
    switch (spending) {
        case Spending::None:
            return nullptr;
        case Spending::Balanced: {
            UpgradeObject* gun =
                LevelOf(Data::UpgradeType::Damage) <= LevelOf(Data::UpgradeType::Rate) ? damage
                                                                                       : rate;
            return price(income) < price(gun) ? income : gun;
        }
        case Spending::DamageFirst: {
            const bool paid =
                DataController::Instance()->CheckPay(Data::ResourcesType::Coins, price(damage));
            return paid ? damage : rate;
        }
    }
    return nullptr;
}

int MenuChores::Spend(Spending spending) {
    int bought = 0;
    for (;;) {
        UpgradeObject* row = NextBuy(spending);
        if (row == nullptr) break;
        row->SetPrice();
        if (!DataController::Instance()->CheckPay(Data::ResourcesType::Coins, row->Price)) break;
        const int before = LevelOf(row->upgradeType);
        row->Upgrade();
        // The row refused (a price it could not take): stop rather than press it for ever.
        if (LevelOf(row->upgradeType) == before) break;
        ++bought;
    }
    return bought;
}
