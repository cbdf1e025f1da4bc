#include "app/sim/MenuChores.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "progress/DataController.h"
#include "ui/UpgradeLesson.h"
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
    if (name == "taught") return Spending::Taught;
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
        case Spending::Taught:
            return "taught";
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

int MenuChores::FollowPointer(engine::Engine& engine) {
    UpgradeLesson* lesson = engine.Scenes().FindFirstObjectOfType<UpgradeLesson>();
    if (lesson == nullptr) return 0;
    // A look at the menu first: the hand comes once the toolbar is in.
    engine.StepUntil([&] { return lesson->Showing(); }, 60);
    int taps = 0;
    // Two taps teach it (the option, the BUY); a few more allow for a slow panel.
    for (int i = 0; i < 6 && lesson->Showing(); ++i) {
        const engine::RectTransform* tip = lesson->pointer.Get();
        const engine::Vector2 at = tip->CanvasRect().Center();
        engine::Input::Current().PointerDown(1, at);
        engine.StepFrames(1);
        engine::Input::Current().PointerUp(1, at);
        engine.StepFrames(1);
        ++taps;
        engine.StepUntil([&] { return !lesson->Showing() || lesson->Target() != nullptr; }, 30);
    }
    return taps;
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
    if (spending == Spending::Taught) {
        // Learnt only by following the hand to its BUY: a lesson dismissed teaches nothing.
        const DataController* data = DataController::Instance();
        const bool bought = data->Damage > 0 || data->Rate > 0 || data->Income > 0;
        if (!data->upgradeLessonDone || !bought) return nullptr;
        spending = Spending::Balanced;
    }
    switch (spending) {
        case Spending::None:
        case Spending::Taught:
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
