/*
 * Wires the buttons of the loss card and decides on each result whether a continue is on offer.
 * InitializePanel binds the buttons once their references are set, and OnResult then refreshes the
 * continue button from the attempt's state and the player's hearts. A press on continue or retry
 * must first win TakeChoice before it reaches UIManager, while the hint only explains and leaves
 * the card as it is.
 */
#include "ui/LosePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/GameSounds.h"
#include "game/Game_Manager.h"
#include "progress/DataController.h"
#include "ui/CommonUI.h"
#include "ui/UIManager.h"

namespace {

// Wires `button` to `call` on the panel, replacing whatever it had; the button may outlive the
// panel when the scene goes.
void Bind(engine::Button* button, LosePanel* panel, void (LosePanel::*call)()) {
    button->RemoveAllListeners();
    button->AddListener([self = engine::Ref<LosePanel>(panel), call] {
        if (LosePanel* live = self.Get()) (live->*call)();
    });
}

}  // namespace

void LosePanel::InitializePanel() {
    ResultPanel::InitializePanel();
    if (engine::Button* button = ContinueButton.Get()) {
        Bind(button, this, &LosePanel::ContinuePlaying);
    } else {
        engine::Log::Error("LosePanel has no ContinueButton");
    }
    if (engine::Button* button = RetryButton.Get()) {
        Bind(button, this, &LosePanel::RetryLevel);
    } else {
        engine::Log::Error("LosePanel has no RetryButton");
    }
    // The hint may be absent: unlike the two buttons above, that is not logged.
    if (engine::Button* hint = ContinueHint.Get()) Bind(hint, this, &LosePanel::ExplainNoHeart);
}

void LosePanel::OnGameStarted() {
    StopShowing();
    Hide();
}

void LosePanel::OnResult() {
    ResultPanel::OnResult();
    SetUpContinueButton();
}

void LosePanel::SetUpContinueButton() {
    engine::Button* button = ContinueButton.Get();
    if (button == nullptr) {
        engine::Log::Error("LosePanel has no ContinueButton");
        return;
    }
    // One continue per attempt.
    if (Game_Manager::isGameContinued) {
        button->gameObject()->SetActive(false);
        return;
    }
    button->gameObject()->SetActive(true);
    // The heart is taken when the continued game starts; here it is only checked.
    const bool canPay = DataController::Instance()->CheckPay(Data::ResourcesType::Hearts, 1);
    button->interactable = canPay;
    if (engine::CanvasGroup* content = ContinueButton_content.Get()) {
        content->alpha = canPay ? 1.0f : dimmedAlpha;
    }
    // The reverse of the button's own state: with a heart the press belongs to continue, without
    // one to the hint, which answers through ExplainNoHeart.
    if (engine::Button* hint = ContinueHint.Get()) hint->interactable = !canPay;
}

void LosePanel::ContinuePlaying() {
    // Retry asks the same TakeChoice, so a quick press on both buttons starts only one of them.
    if (TakeChoice()) UIManager::Instance()->ContinueGameAfterFail();
}

void LosePanel::RetryLevel() {
    if (TakeChoice()) UIManager::Instance()->RetryGame();
}

void LosePanel::ExplainNoHeart() {
    // TakeChoice is not asked here: explaining uses up no choice, so retry still works afterwards.
    GameSounds::Unaffordable();
    CommonUI::Say(noHeartText);
}

void LosePanel::RemapReferences(const engine::CloneMap& map) {
    ResultPanel::RemapReferences(map);
    map.Remap(ContinueButton);
    map.Remap(ContinueButton_content);
    map.Remap(RetryButton);
    map.Remap(ContinueHint);
}
