#include "ui/PlayPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/input/FocusEvent.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/MinimizeEvent.h"
#include "engine/input/PadEvent.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/WidgetTweens.h"
#include "game/GameSounds.h"
#include "game/Game_Manager.h"
#include "levels/LevelController.h"
#include "progress/DataController.h"
#include "ui/SettingsPanel.h"
#include "ui/UIManager.h"

void PlayPanel::OnCreate() {
    UI_Panel::OnCreate();
    // Held for the panel's whole life; each handler checks that the HUD is on screen.
    engine::EventBus& events = engine::Engine::Current().Events();
    events.Subscribe<engine::KeyEvent>(this,
                                       [this](engine::KeyEvent& e) { OnPauseKey(e.key, e.down); });
    events.Subscribe<engine::FocusEvent>(this, [this](engine::FocusEvent& e) {
        if (!e.hasFocus) OnWindowAway();
    });
    events.Subscribe<engine::MinimizeEvent>(this, [this](engine::MinimizeEvent& e) {
        if (e.minimized) OnWindowAway();
    });
    // A controller that goes mid-level leaves the player without a way to move: hold the game.
    events.Subscribe<engine::PadEvent>(this, [this](engine::PadEvent& e) {
        if (!e.connected) OnWindowAway();
    });
}

void PlayPanel::InitializePanel() {
    // Stays hidden until showSkipCO offers it.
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
    if (engine::Text* level = text_Level.Get()) {
        level->text = "LEVEL " + std::to_string(LevelController::Instance()->CurrentLevelNumber());
    }
    // A continue goes on in the wave it stopped in; a new game and a retry start from the first,
    // and a caption of the attempt left behind never reaches the new one's spawners.
    if (Game_Manager::Instance()->CurrentStartGameType() != Data::GameStartType::Continue) {
        EndCaptions();
        const LevelData* current = LevelController::CurrentLevel();
        // With no current level the count falls back to 1, which reads "WAVE 1/1".
        SetWaveProgress(1, current != nullptr ? static_cast<int>(current->Waves.size()) : 1);
    }
    // Shown last, when the score, level and wave texts have been written.
    Show();
}

void PlayPanel::SetWaveProgress(int wave, int waves) {
    // The count is raised to 1 before the wave is clamped: std::clamp needs its lower bound not
    // above the upper, and the bar divides by the count. Wave 3 of 5 fills 0.6 of the bar; 0 waves
    // reads "WAVE 1/1" with a full bar.
    waves = std::max(waves, 1);
    wave = std::clamp(wave, 1, waves);
    if (engine::Text* label = text_Wave.Get()) {
        label->text = "WAVE " + std::to_string(wave) + "/" + std::to_string(waves);
    }
    if (engine::Image* bar = waveBar.Get()) {
        bar->fillAmount = static_cast<float>(wave) / static_cast<float>(waves);
    }
}

// A win, a loss, a skip, HOME and OK each end the attempt, and with it its skip offer.
void PlayPanel::OnIdle() {
    EndSkipOffer();
    Hide();
}

void PlayPanel::OnResult() {
    EndSkipOffer();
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

void PlayPanel::ShowWaveInfo(int num, std::function<void()> OnComplete) {
    ShowWaveInfo("WAVE " + std::to_string(num), std::move(OnComplete));
}

void PlayPanel::ShowWaveInfo(const std::string& text, std::function<void()> OnComplete) {
    engine::Text* label = wave_info.Get();
    if (label == nullptr) {
        engine::Log::Error("PlayPanel has no wave_info");
        // The spawners wait for the caption: without one they must still go on.
        if (OnComplete) OnComplete();
        return;
    }
    // A longer caption (a new kind's) is drawn smaller so that it fits the one line.
    if (waveInfoFontSize_ <= 0) waveInfoFontSize_ = label->fontSize;
    const float fits = kCaptionFitChars / static_cast<float>(std::max<std::size_t>(text.size(), 1));
    label->fontSize = waveInfoFontSize_ * std::min(1.0f, fits);
    label->text = text;
    GameSounds::WaveCaption();
    ShowLabel(label->rectTransform(), std::move(OnComplete));
}

void PlayPanel::ShowBonusInfo(std::function<void()> OnComplete) {
    // A missing bonus caption is left to ShowLabel, which logs it and completes at once, so the
    // caller is not kept waiting.
    ShowLabel(bonus_text.Get(), std::move(OnComplete));
}

void PlayPanel::ShowLabel(engine::RectTransform* label, std::function<void()> OnComplete) {
    constexpr float kOffScreen = kCaptionOffScreen;
    if (label == nullptr) {
        engine::Log::Error("PlayPanel has no caption to show");
        if (OnComplete) OnComplete();
        return;
    }
    // The slots are used in a ring: the fifth caption takes slot 0 again, so EndCaptions can reach
    // the last four started. The first move takes no time and puts the label at x -1000 wherever
    // it was left. With the default durations it reaches 0 after 0.5 seconds, rests for 2, leaves
    // for 1000 in another 0.5, and the completion comes after 3 seconds in all.
    captions_[captionCount_++ % captions_.size()] =
        engine::Tweens::NewSequence()
            .Append(engine::WidgetTweens::AnchorMoveX(label, -kOffScreen, 0))
            .Append(engine::WidgetTweens::AnchorMoveX(label, 0, durationToScreen)
                        .SetEase(engine::Ease::OutCubic))
            .AppendInterval(duration_stayInScreen)
            .Append(engine::WidgetTweens::AnchorMoveX(label, kOffScreen, duration_exit)
                        .SetEase(engine::Ease::InCubic))
            .OnComplete([done = std::move(OnComplete)] {
                // An empty std::function throws when called, so a caption without a completion
                // needs this check.
                if (done) done();
            });
}

void PlayPanel::EndCaptions() {
    for (engine::Sequence& caption : captions_) {
        // Killed rather than completed, since a completion would tell the old attempt's caller to
        // go on. Reset then drops the handle, leaving the slot empty for the next caption.
        caption.Kill();
        caption.Reset();
    }
    // A caption killed halfway would stay where it stood, so both labels go back to their resting
    // place on the left; only x changes, y is kept.
    for (engine::RectTransform* label :
         {wave_info.Get() != nullptr ? wave_info->rectTransform() : nullptr, bonus_text.Get()}) {
        if (label != nullptr)
            label->SetAnchoredPosition({-kCaptionOffScreen, label->AnchoredPosition().y});
    }
}

void PlayPanel::ShowSkipButton(float delay, float duration) {
    EndSkipOffer();
    skipOffer_ = StartRoutine(showSkipCO(delay, duration));
}

void PlayPanel::EndSkipOffer() {
    StopRoutine(skipOffer_);
    skipOffer_ = {};
    SetSkipButtonActive(false);
}

void PlayPanel::SkipLevel() {
    UIManager::Instance()->SkipLevel();
    // Hidden at once instead of waiting for showSkipCO to run out, so the same offer cannot be
    // pressed twice.
    SetSkipButtonActive(false);
}

void PlayPanel::PauseButton() {
    engine::GameObject* cover = PauseCover.Get();
    if (cover == nullptr) {
        // Without the cover there would be no way back: refuse rather than freeze the game.
        engine::Log::Error("PlayPanel has no PauseCover");
        return;
    }
    engine::Time::SetPaused(true);
    cover->SetActive(true);
    GameSounds::Paused(true);
}

void PlayPanel::UnPause() {
    // Back to the game's own scale: a hit-stop or slow-down still running goes on.
    engine::Time::SetPaused(false);
    if (engine::GameObject* cover = PauseCover.Get()) cover->SetActive(false);
    GameSounds::Paused(false);
}

void PlayPanel::Restart() {
    UnPause();
    // The restarted attempt gets its own offer, ten seconds into it.
    EndSkipOffer();
    UIManager::Instance()->RestartLevel();
}

void PlayPanel::Home() {
    UnPause();
    UIManager::Instance()->QuitToMenu();
}

bool PlayPanel::IsPaused() const {
    const engine::GameObject* cover = PauseCover.Get();
    // This is the only record of the pause, so code that switches the cover must also set the
    // paused time, as PauseButton and UnPause do. Without a cover the answer is false, which
    // matches PauseButton's refusal to pause.
    return cover != nullptr && cover->ActiveSelf();
}

void PlayPanel::OnHide() {
    if (PowerUpBanner* banner = powerUpBanner.Get()) banner->Hide();
    if (IsPaused()) UnPause();
}

bool PlayPanel::HudShown() const {
    const engine::RectTransform* holder = Holder.Get();
    // Asks for the whole hierarchy, so a holder that is itself active under a switched-off parent
    // does not count as shown.
    return holder != nullptr && holder->gameObject()->ActiveInHierarchy();
}

void PlayPanel::OnPauseKey(const std::string& key, bool down) {
    // A controller's Start pauses and resumes; its B backs out of the pause cover only.
    const bool back = key == "PadB";
    if (back && !IsPaused()) return;
    if (!down || (key != "Escape" && key != "P" && key != "PadStart" && !back) || !HudShown())
        return;
    // The settings over the cover take the key for themselves.
    if (SettingsPanel::AnyOpen()) return;
    if (IsPaused()) {
        UnPause();
    } else {
        PauseButton();
    }
}

void PlayPanel::OnWindowAway() {
    // Minimising a window may bring both a lost focus and a minimise event; the second finds the
    // game paused and does nothing. This path never resumes.
    if (HudShown() && !IsPaused()) PauseButton();
}

void PlayPanel::GetPowerUp(Data::PowerUpType powerUpType) {
    UI_GetPowerUp* indicator = uI_GetPowerUp.Get();
    if (indicator == nullptr) {
        engine::Log::Error("PlayPanel has no uI_GetPowerUp");
        return;
    }
    indicator->ShowPowerUp(powerUpType);
    if (PowerUpBanner* banner = powerUpBanner.Get()) banner->Show(powerUpType);
}

void PlayPanel::KillPowerUp() {
    // Reached at every idle, with or without a power-up: only a shown one needs the indicator.
    if (UI_GetPowerUp* indicator = uI_GetPowerUp.Get()) indicator->EndCurrentPowerUp();
}

engine::Routine PlayPanel::showSkipCO(float delay, float duration) {
    co_await engine::WaitForSecondsRealtime(delay);
    SetSkipButtonActive(true);
    co_await engine::WaitForSecondsRealtime(duration);
    // Also runs when the player has already skipped; hiding a hidden button changes nothing.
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
    map.Remap(PauseCover);
    map.Remap(text_Score);
    map.Remap(text_Level);
    map.Remap(text_Wave);
    map.Remap(waveBar);
    map.Remap(powerUpBanner);
    map.Remap(wave_info);
    map.Remap(bonus_text);
    map.Remap(skipButton);
    map.Remap(uI_GetPowerUp);
}
