#include "ui/PlayPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/widgets/Button.h"
#include "progress/DataController.h"
#include "ui/UIManager.h"

void PlayPanel::InitializePanel() {
    SetSkipButtonActive(false);
    // Runs once, at the first idle, so the listener is added exactly once.
    if (engine::GameObject* button = skipButton.Get()) {
        if (auto* clickable = button->GetComponent<engine::Button>()) {
            // The button may outlive the panel when the scene goes.
            clickable->AddListener([self = engine::Ref<PlayPanel>(this)] {
                if (PlayPanel* panel = self.Get()) panel->SkipLevel();
            });
        }
    }
}

void PlayPanel::OnGameStarted() {
    UpdateScore();
    Show();
}

void PlayPanel::OnIdle() {
    Hide();
}

void PlayPanel::OnResult() {
    Hide();
}

void PlayPanel::UpdateScore() {
    engine::Text* label = text_Score.Get();
    if (label == nullptr) {
        engine::Log::Error("PlayPanel has no text_Score");
        return;
    }
    label->text = std::to_string(DataController::Instance()->Score);
}

void PlayPanel::ShowSkipButton(float delay, float duration) {
    StartRoutine(showSkipCO(delay, duration));
}

void PlayPanel::SkipLevel() {
    UIManager::Instance()->SkipLevel();
    SetSkipButtonActive(false);
}

engine::Routine PlayPanel::showSkipCO(float delay, float duration) {
    co_await engine::WaitForSecondsRealtime(delay);
    SetSkipButtonActive(true);
    co_await engine::WaitForSecondsRealtime(duration);
    SetSkipButtonActive(false);
}

void PlayPanel::SetSkipButtonActive(bool active) {
    engine::GameObject* button = skipButton.Get();
    if (button == nullptr) {
        engine::Log::Error("PlayPanel has no skipButton");
        return;
    }
    button->SetActive(active);
}

void PlayPanel::RemapReferences(const engine::CloneMap& map) {
    UI_Panel::RemapReferences(map);
    map.Remap(text_Score);
    map.Remap(skipButton);
}
