#pragma once
// The panel shown after a lost level: the coins for the blocks destroyed before the loss, a
// continue for one heart (once per attempt) and a retry.

#include "engine/core/Ref.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "ui/ResultPanel.h"

class LosePanel : public ResultPanel {
public:
    ENGINE_CLONEABLE(LosePanel)

    engine::Ref<engine::Button> ContinueButton;
    // The continue button's visuals, dimmed when no heart can pay for it.
    engine::Ref<engine::CanvasGroup> ContinueButton_content;
    engine::Ref<engine::Button> RetryButton;
    // Over the continue button: takes the presses the dimmed button lets through, and says where
    // hearts come from.
    engine::Ref<engine::Button> ContinueHint;

    // What the continue button looks like when it cannot be paid.
    static constexpr float dimmedAlpha = 0.5f;

    void InitializePanel() override;
    // Continue and retry leave the result for play directly.
    void OnGameStarted() override;
    void OnResult() override;

    // Both ignored once a button of the card has been taken (see has_pressed_ok).
    void ContinuePlaying();
    void RetryLevel();
    void ExplainNoHeart();
    static constexpr const char* noHeartText = "No heart: beat a boss or visit the Shop";

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetUpContinueButton();
};
