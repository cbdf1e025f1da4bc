#pragma once
// The HUD shown while a level is played: the running score, the captions that slide across
// before each wave and the bonus stage, the skip button offered on a level the player keeps
// failing, and the indicator of the active power-up.

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "game/Data.h"
#include "ui/UI_GetPowerUp.h"
#include "ui/UI_Panel.h"

class PlayPanel : public UI_Panel {
public:
    ENGINE_CLONEABLE(PlayPanel)

    engine::Ref<engine::Text> text_Score;
    // The wave caption; its own rectangle is what slides.
    engine::Ref<engine::Text> wave_info;
    // The bonus caption, moved as a whole; its text is fixed.
    engine::Ref<engine::RectTransform> bonus_text;
    engine::Ref<engine::GameObject> skipButton;
    engine::Ref<UI_GetPowerUp> uI_GetPowerUp;
    float durationToScreen = 0.5f;
    float duration_stayInScreen = 2;
    float duration_exit = 0.5f;

    void InitializePanel() override;
    void OnGameStarted() override;
    void OnIdle() override;
    void OnResult() override;

    // Called at game start and after each destroyed block.
    void UpdateScore();
    // "WAVE " and the number.
    void ShowWaveInfo(int num, std::function<void()> OnComplete);
    void ShowWaveInfo(const std::string& text, std::function<void()> OnComplete);
    void ShowBonusInfo(std::function<void()> OnComplete);
    // Slides the label in from the left, rests it in the middle and slides it out to the right,
    // on game time; OnComplete (may be empty) comes when it has left.
    void ShowLabel(engine::RectTransform* label, std::function<void()> OnComplete);
    void ShowSkipButton(float delay, float duration);
    // Bound to the skip button.
    void SkipLevel();
    // The power-up controller's calls as a power-up takes effect and as it ends.
    void GetPowerUp(Data::PowerUpType powerUpType);
    void KillPowerUp();

    // Shows the skip button after `delay` real seconds for `duration` real seconds: a paused
    // game still gets its way out. Not cancelled by a change of state.
    engine::Routine showSkipCO(float delay, float duration);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetSkipButtonActive(bool active);
};
