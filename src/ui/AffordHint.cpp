/*
 * Keeps a buy button's look in step with the balance held by DataController. Enabling it and each
 * later frame lead to Refresh, which compares balance and price but touches the widgets only when
 * the answer flips. Explain turns the gap into a toast through CommonUI; the purchase itself is
 * not blocked here.
 */
#include "ui/AffordHint.h"

#include <algorithm>

#include "content/Palette.h"
#include "progress/DataController.h"
#include "ui/CommonUI.h"

namespace {

int Owned(Data::ResourcesType currency) {
    const DataController* data = DataController::Instance();
    switch (currency) {
        case Data::ResourcesType::Coins:
            return data->Coins;
        case Data::ResourcesType::Gems:
            return data->Gems;
        case Data::ResourcesType::Hearts:
            return data->Hearts;
    }
    return 0;
}

}  // namespace

bool AffordHint::Affordable() const {
    return Owned(currency) >= amount;
}

std::string AffordHint::Shortfall(Data::ResourcesType currency, int missing) {
    const char* unit = "coins";
    if (currency == Data::ResourcesType::Gems) unit = missing == 1 ? "gem" : "gems";
    if (currency == Data::ResourcesType::Hearts) unit = missing == 1 ? "heart" : "hearts";
    if (currency == Data::ResourcesType::Coins && missing == 1) unit = "coin";
    return "Need " + std::to_string(missing) + " more " + unit;
}

void AffordHint::Explain() const {
    // The floor of 1 covers a balance that already meets the price: 30 against 25 owned gives 5,
    // while 30 against 40 gives 1 rather than -10.
    CommonUI::Say(Shortfall(currency, std::max(1, amount - Owned(currency))));
}

void AffordHint::OnEnable() {
    // Matches neither 0 nor 1, so the next Refresh writes both widgets whatever they showed
    // before.
    shown_ = -1;
    Refresh();
}

// Every frame the button shows: a purchase elsewhere on the card changes what the coins cover.
void AffordHint::Update() {
    Refresh();
}

void AffordHint::Refresh() {
    const int affordable = Affordable() ? 1 : 0;
    if (affordable == shown_) return;
    shown_ = affordable;
    if (engine::CanvasGroup* group = face.Get()) group->alpha = affordable ? 1.0f : dimmedAlpha;
    if (engine::Text* label = price.Get())
        label->color = affordable ? Palette::UiText : Palette::UiWarning;
}

void AffordHint::RemapReferences(const engine::CloneMap& map) {
    map.Remap(face);
    map.Remap(price);
}
