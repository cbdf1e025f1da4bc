#include "app/sim/MenuChores.h"

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "progress/DataController.h"
#include "ui/AffordHint.h"
#include "ui/CommonUI.h"
#include "ui/Toolbar.h"
#include "ui/ToolbarObject.h"
#include "ui/UIManager.h"
#include "ui/UIRef.h"
#include "ui/UI_ResourcesBar.h"
#include "ui/UpgradeLesson.h"
#include "ui/shop/DailyShopItem.h"
#include "ui/shop/ShopItem.h"
#include "ui/shop/ShopPanel.h"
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

// A whole press and release at the middle of the widget, as a finger does it.
void Tap(engine::Engine& engine, const engine::RectTransform& rect) {
    const engine::Vector2 at = rect.CanvasRect().Center();
    engine::Input::Current().PointerDown(1, at);
    engine.StepFrames(1);
    engine::Input::Current().PointerUp(1, at);
    engine.StepFrames(1);
}

const engine::RectTransform* RectOf(const engine::Component* component) {
    return component != nullptr ? component->gameObject()->GetComponent<engine::RectTransform>()
                                : nullptr;
}

// The toolbar's button whose label reads `name`.
const engine::Button* ToolbarButton(const Toolbar& bar, const std::string& name) {
    for (const engine::Ref<ToolbarObject>& ref : bar.toolbarObjs) {
        const ToolbarObject* option = ref.Get();
        const engine::Text* label = option != nullptr ? option->_label.Get() : nullptr;
        if (label != nullptr && label->text == name && !option->isLocked)
            return option->_button.Get();
    }
    return nullptr;
}

// The number a counter or a price shows; 0 for none. Abbreviated counts ("1.2K") read low,
// which only makes the player more careful.
int Shown(const engine::Text* text) {
    return text != nullptr ? std::atoi(text->text.c_str()) : 0;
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
        Tap(engine, *lesson->pointer.Get());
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

int MenuChores::TradeForCoins(engine::Engine& engine, Data::ResourcesType pay, int keep) {
    engine::SceneManager& scenes = engine.Scenes();
    const Toolbar* bar = scenes.FindFirstObjectOfType<Toolbar>();
    const ShopPanel* shop = scenes.FindFirstObjectOfType<ShopPanel>();
    const UIManager* ui = UIManager::Instance();
    const UIRef* ref = ui != nullptr ? ui->uIRef.Get() : nullptr;
    const CommonUI* common = ref != nullptr ? ref->commonUI.Get() : nullptr;
    const UI_ResourcesBar* counters = common != nullptr ? common->resourcesBar.Get() : nullptr;
    if (bar == nullptr || shop == nullptr || counters == nullptr) return 0;
    // A touch anywhere but the hand's target ends the upgrade lesson: never while it shows.
    if (const UpgradeLesson* lesson = scenes.FindFirstObjectOfType<UpgradeLesson>()) {
        if (lesson->Showing()) return 0;
    }

    const engine::Text* counter = pay == Data::ResourcesType::Gems     ? counters->textGem.Get()
                                  : pay == Data::ResourcesType::Hearts ? counters->textHeart.Get()
                                                                       : nullptr;
    // The offer whose icons show coins bought with `pay`, and the price on its button.
    const engine::Button* buy = nullptr;
    const engine::Text* price = nullptr;
    for (engine::Scene* scene : scenes.LoadedScenes()) {
        for (const auto& object : scene->Objects()) {
            const ShopItem* offer = object->GetComponent<ShopItem>();
            if (offer == nullptr || object->GetComponent<DailyShopItem>() != nullptr) continue;
            if (offer->ToBuy != Data::ResourcesType::Coins || offer->ToPay != pay) continue;
            buy = object->GetComponentInChildren<engine::Button>(true);
            const AffordHint* hint = object->GetComponentInChildren<AffordHint>(true);
            price = hint != nullptr ? hint->price.Get() : nullptr;
        }
    }
    const int cost = Shown(price);
    if (buy == nullptr || counter == nullptr || cost <= 0 || Shown(counter) < cost + keep) return 0;

    const engine::Button* shopButton = ToolbarButton(*bar, "Shop");
    const engine::Button* mainButton = ToolbarButton(*bar, "Main");
    const engine::RectTransform* shopRect = RectOf(shopButton);
    const engine::RectTransform* mainRect = RectOf(mainButton);
    const engine::RectTransform* buyRect = RectOf(buy);
    if (shopRect == nullptr || mainRect == nullptr || buyRect == nullptr) return 0;
    const auto buyShown = [&] {
        return buy->gameObject()->ActiveInHierarchy();
    };
    Tap(engine, *shopRect);
    if (!engine.StepUntil(buyShown, 120)) return 0;
    int trades = 0;
    // Bounded: a press that takes nothing (a refused trade) must not loop for ever.
    for (int presses = 0; presses < 100 && Shown(counter) >= cost + keep; ++presses) {
        const int before = Shown(counter);
        Tap(engine, *buyRect);
        if (!engine.StepUntil([&] { return Shown(counter) < before; }, 30)) break;
        ++trades;
    }
    Tap(engine, *mainRect);
    engine.StepUntil([&] { return !buyShown(); }, 120);
    return trades;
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
            // Income no further ahead than the gun: its price stops growing, the gun's does not.
            const bool incomeNext =
                price(income) < price(gun) &&
                LevelOf(Data::UpgradeType::Income) <= LevelOf(gun->upgradeType) && IncomePaysBack();
            return incomeNext ? income : gun;
        }
        case Spending::DamageFirst: {
            const bool paid =
                DataController::Instance()->CheckPay(Data::ResourcesType::Coins, price(damage));
            return paid ? damage : rate;
        }
    }
    return nullptr;
}

bool MenuChores::IncomePaysBack() const {
    UpgradeObject* income = Row(Data::UpgradeType::Income);
    if (income == nullptr) return false;
    // Before the first card the player has nothing to judge by, and the first steps are cheap.
    if (!outlook_.cardCoins) return true;
    income->UpdateUI();
    const engine::Text* now = income->text_PreviousValue.Get();
    const int percent = now != nullptr ? std::atoi(now->text.c_str()) : 0;
    if (percent <= 0) return false;
    const double perLevel = *outlook_.cardCoins * 10.0 / percent;
    return income->Price <= perLevel * outlook_.levelsAhead;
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
