/*
 * Decides anew each frame, from the game state, the saved progress and the toolbar's open option,
 * which button the hand should point at. The step goes from Waiting to ToUpgrades to ToBuy, or
 * straight to ToBuy if the Upgrades card is already open, and Done is final. Hide takes the hand
 * away but keeps the step, so the lesson can resume; Skip ends it and records that in the
 * progress. A press subscription works beside Update and ends the lesson when the player touches
 * something else.
 */
#include "ui/UpgradeLesson.h"

#include "engine/core/Engine.h"
#include "engine/events/EventBus.h"
#include "engine/input/PressEvent.h"
#include "game/Game_Manager.h"
#include "progress/DataController.h"
#include "ui/MenuBadges.h"
#include "ui/SettingsPanel.h"
#include "ui/Toolbar.h"
#include "ui/ToolbarObject.h"
#include "ui/shop/UpgradeObject.h"

namespace {

bool AnyUpgradeBought(const DataController& data) {
    return data.Damage > 0 || data.Rate > 0 || data.Income > 0;
}

}  // namespace

bool UpgradeLesson::Due(DataController& data) {
    // The cheap checks come first, so affordable upgrades are counted only when the rest holds.
    // With CurrentLevel_Index 0 the lesson is not due however many coins there are.
    return !data.upgradeLessonDone && data.CurrentLevel_Index >= 1 && !AnyUpgradeBought(data) &&
           MenuBadges::AffordableUpgrades(data) > 0;
}

void UpgradeLesson::OnCreate() {
    // Every touch, before it reaches its button: one on anything but the target ends the lesson,
    // and the touch still does what it does.
    engine::Engine::Current().Events().Subscribe<engine::PressEvent>(
        this, [this](engine::PressEvent& e) {
            // While the hand is hidden a touch proves nothing, so it must not end a lesson the
            // player has not seen.
            if (!Showing()) return;
            // A null button is a touch beside all buttons. SKIP needs no case of its own, as it is
            // not the target. A touch on the target changes nothing here: Update notices the
            // opened card or the purchase.
            if (e.button == nullptr || e.button != target_.Get()) Skip();
        });
}

bool UpgradeLesson::MenuShows() const {
    const Game_Manager* manager = Game_Manager::Instance();
    if (manager == nullptr || manager->CurrentGameState() != Data::GameState::Idle) return false;
    const Toolbar* bar = toolbar.Get();
    // Update relies on this check when it uses the toolbar and indexes toolbarObjs without testing
    // again; the default of -1 fails it.
    if (bar == nullptr || upgradesOption < 0 ||
        upgradesOption >= static_cast<int>(bar->toolbarObjs.size()))
        return false;
    const engine::RectTransform* holder = bar->Holder.Get();
    return holder != nullptr && holder->gameObject()->ActiveInHierarchy() &&
           !SettingsPanel::AnyOpen();
}

void UpgradeLesson::Update() {
    if (step_ == Step::Done) return;
    DataController* data = DataController::Instance();
    // Only in the menu: the progress is loaded by then, and the lesson is the menu's.
    if (data == nullptr || !MenuShows()) {
        Hide();
        return;
    }
    if (data->upgradeLessonDone) {
        // The end is already in the progress, so the step is set directly instead of through Skip,
        // which would record it again.
        step_ = Step::Done;
        Hide();
        return;
    }
    // Bought on the hand's word or without it: either way the player has found the upgrades.
    if (AnyUpgradeBought(*data)) {
        Skip();
        return;
    }
    // Level or coins fall short, which can still change, so the hand is hidden and the lesson
    // stays open.
    if (!Due(*data)) {
        Hide();
        return;
    }
    const Toolbar* bar = toolbar.Get();
    if (bar->currentOption == upgradesOption) {
        // Set before Show, which picks the texts and the bubble's height by the step.
        step_ = Step::ToBuy;
        Show(FirstAffordableBuy());
    } else if (step_ == Step::ToBuy) {
        // Left the Upgrades card without buying (the controller's back button).
        Skip();
    } else {
        step_ = Step::ToUpgrades;
        const ToolbarObject* option = bar->toolbarObjs[upgradesOption].Get();
        Show(option != nullptr ? option->_button.Get() : nullptr);
    }
}

engine::Button* UpgradeLesson::FirstAffordableBuy() const {
    // Not tested for null: Update, the one caller, has already returned if there is no
    // DataController.
    DataController* data = DataController::Instance();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        UpgradeObject* row = rows[i].Get();
        if (row == nullptr) continue;
        // The price is refreshed before it is compared with the coins. rows and buys run in
        // parallel, so the row's index also finds its BUY; with no affordable row the null result
        // makes Show hide the hand.
        row->SetPrice();
        if (data->CheckPay(Data::ResourcesType::Coins, row->Price)) return buys[i].Get();
    }
    return nullptr;
}

void UpgradeLesson::Show(engine::Button* target) {
    const auto* rect =
        target != nullptr ? target->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    engine::RectTransform* hand = pointer.Get();
    // A null target leaves rect null, so the test stops before target is dereferenced.
    if (rect == nullptr || hand == nullptr || !target->gameObject()->ActiveInHierarchy()) {
        Hide();
        return;
    }
    target_ = target;
    // Followed every frame: the toolbar slides in, the panels move.
    const engine::WidgetRect area = rect->CanvasRect();
    // The area is measured downwards from the top, anchored positions upwards, hence the minus.
    // For x 100, y 50, width 200 and height 40 the tip lands at 100 + 0.7 * 200 = 240 and -(50 +
    // 20) = -70.
    hand->SetAnchoredPosition({area.x + tipAcross * area.width, -(area.y + 0.5f * area.height)});
    hand->gameObject()->SetActive(true);
    const bool toBuy = step_ == Step::ToBuy;
    if (engine::Text* text = headline.Get()) text->text = toBuy ? buyHeadline : upgradesHeadline;
    if (engine::Text* text = detail.Get()) text->text = toBuy ? buyDetail : upgradesDetail;
    if (engine::RectTransform* box = bubble.Get()) {
        box->SetAnchoredPositionY(-(toBuy ? buyBubbleY : upgradesBubbleY));
        box->gameObject()->SetActive(true);
    }
}

void UpgradeLesson::Hide() {
    // Cleared first, so that Showing and Target report nothing even if no pointer is set.
    target_ = nullptr;
    if (engine::RectTransform* hand = pointer.Get()) hand->gameObject()->SetActive(false);
    if (engine::RectTransform* box = bubble.Get()) box->gameObject()->SetActive(false);
}

engine::Button* UpgradeLesson::Target() const {
    return Showing() ? target_.Get() : nullptr;
}

bool UpgradeLesson::Showing() const {
    const engine::RectTransform* hand = pointer.Get();
    return step_ != Step::Done && hand != nullptr && hand->gameObject()->ActiveSelf() &&
           target_.Get() != nullptr;
}

void UpgradeLesson::Skip() {
    // Keeps the end from being recorded twice, for instance when a touch has ended the lesson
    // before a purchase is noticed.
    if (step_ == Step::Done) return;
    step_ = Step::Done;
    Hide();
    if (DataController* data = DataController::Instance()) data->FinishUpgradeLesson();
}

void UpgradeLesson::RemapReferences(const engine::CloneMap& map) {
    map.Remap(toolbar);
    for (engine::Ref<UpgradeObject>& row : rows) map.Remap(row);
    for (engine::Ref<engine::Button>& buy : buys) map.Remap(buy);
    map.Remap(pointer);
    map.Remap(bubble);
    map.Remap(headline);
    map.Remap(detail);
    map.Remap(skip);
}
