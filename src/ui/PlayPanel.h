#pragma once
// The HUD shown while a level is played: the running score and the skip button offered on a
// level the player keeps failing.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/widgets/Text.h"
#include "ui/UI_Panel.h"

class PlayPanel : public UI_Panel {
public:
    ENGINE_CLONEABLE(PlayPanel)

    engine::Ref<engine::Text> text_Score;
    engine::Ref<engine::GameObject> skipButton;

    void InitializePanel() override;
    void OnGameStarted() override;
    void OnIdle() override;
    void OnResult() override;

    // Called at game start and after each destroyed block.
    void UpdateScore();
    void ShowSkipButton(float delay, float duration);
    // Bound to the skip button.
    void SkipLevel();

    // Shows the skip button after `delay` real seconds for `duration` real seconds: a paused
    // game still gets its way out. Not cancelled by a change of state.
    engine::Routine showSkipCO(float delay, float duration);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetSkipButtonActive(bool active);
};
