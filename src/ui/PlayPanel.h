#pragma once
// The HUD shown while a level is played: the running score, the captions that slide across
// before each wave and the bonus stage, the skip button offered on a level the player keeps
// failing, the pause with its cover, and the indicator of the active power-up.

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/tween/Sequence.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "game/Data.h"
#include "ui/PowerUpBanner.h"
#include "ui/UI_GetPowerUp.h"
#include "ui/UI_Panel.h"

class PlayPanel : public UI_Panel {
public:
    ENGINE_CLONEABLE(PlayPanel)

    // Full-screen, over the rest of the HUD, while the game is paused; its press is neither a
    // click nor a swipe, so the field and the skip button wait under it.
    engine::Ref<engine::GameObject> PauseCover;
    engine::Ref<engine::Text> text_Score;
    // Where the player is: "LEVEL 12", "WAVE 2/5" and a bar of the waves begun.
    engine::Ref<engine::Text> text_Level;
    engine::Ref<engine::Text> text_Wave;
    engine::Ref<engine::Image> waveBar;
    // The wave caption; its own rectangle is what slides.
    engine::Ref<engine::Text> wave_info;
    // Characters of a caption that fit its line at the caption's own size.
    static constexpr float kCaptionFitChars = 16;
    // The bonus caption, moved as a whole; its text is fixed.
    engine::Ref<engine::RectTransform> bonus_text;
    engine::Ref<engine::GameObject> skipButton;
    engine::Ref<UI_GetPowerUp> uI_GetPowerUp;
    engine::Ref<PowerUpBanner> powerUpBanner;
    // Where captions rest, left of the screen, between showings.
    static constexpr float kCaptionOffScreen = 1000;
    float durationToScreen = 0.5f;
    float duration_stayInScreen = 2;
    float duration_exit = 0.5f;

    void OnCreate() override;
    void InitializePanel() override;
    void OnGameStarted() override;
    void OnIdle() override;
    void OnResult() override;

    // Called at game start and after each destroyed block.
    void UpdateScore();
    // The block spawner's wave `wave` (1 is the first) of `waves` begins.
    void SetWaveProgress(int wave, int waves);
    // "WAVE " and the number.
    void ShowWaveInfo(int num, std::function<void()> OnComplete);
    void ShowWaveInfo(const std::string& text, std::function<void()> OnComplete);
    void ShowBonusInfo(std::function<void()> OnComplete);
    // Slides the label in from the left, rests it in the middle and slides it out to the right,
    // on game time; OnComplete (may be empty) comes when it has left.
    void ShowLabel(engine::RectTransform* label, std::function<void()> OnComplete);
    // Offers the skip on the attempt being played, in place of any earlier offer.
    void ShowSkipButton(float delay, float duration);
    // The attempt the offer belonged to is over: no button now, none later.
    void EndSkipOffer();
    // Bound to the skip button.
    void SkipLevel();
    // Bound to the pause button, and reached by Escape, P, a lost focus or a minimised window
    // while the HUD is shown: stops game time (whatever scale an effect holds) and shows the
    // cover.
    void PauseButton();
    // Bound to the cover's resume button, and to Escape and P while paused.
    void UnPause();
    // The cover's RESTART (the level again, counted as a retry) and HOME (the level left as
    // lost, straight to the menu).
    void Restart();
    void Home();
    bool IsPaused() const;
    // The power-up controller's calls as a power-up takes effect and as it ends.
    void GetPowerUp(Data::PowerUpType powerUpType);
    void KillPowerUp();

    // Shows the skip button after `delay` real seconds for `duration` real seconds: a paused
    // game still gets its way out. Started through ShowSkipButton, which owns it.
    engine::Routine showSkipCO(float delay, float duration);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // A hidden HUD takes its cover and resume button with it, so it never leaves the game
    // paused behind it.
    void OnHide() override;

private:
    // Ends the captions under way without their completions, off screen.
    void EndCaptions();
    void SetSkipButtonActive(bool active);
    bool HudShown() const;
    void OnPauseKey(const std::string& key, bool down);
    // A lost focus or a minimised window pauses; coming back leaves the choice to the player.
    void OnWindowAway();

    // The captions under way: a few at most (the wave's and the bonus stage's).
    std::array<engine::Sequence, 4> captions_;
    size_t captionCount_ = 0;
    // At most one skip offer runs, the one of the attempt in play.
    engine::RoutineHandle skipOffer_;
    // The caption's size as laid out, before any fitting.
    float waveInfoFontSize_ = 0;
};
