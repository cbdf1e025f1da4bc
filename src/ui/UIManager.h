#pragma once
// The interface's single entry point: follows the game state and fans each change out to the
// panels, forwards the panels' buttons to the game manager, and offers the play-time overlays.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/Data.h"
#include "game/Singleton.h"
#include "ui/UIRef.h"

class UIManager : public Singleton<UIManager> {
public:
    ENGINE_CLONEABLE(UIManager)

    engine::Ref<UIRef> uIRef;

    void OnCreate() override;

    void StartGame();
    void ContinueGameAfterFail();
    void RetryGame();
    void SkipLevel();
    void EndResult();
    // The pause cover's RESTART and HOME.
    void RestartLevel();
    void QuitToMenu();

    // Offered on a level played more than twice: the skip button shows 10 real seconds into the
    // level, for 5 seconds.
    void ShowSkipLevel();
    // The play panel's captions; the completion comes when the caption has left the screen.
    void ShowWaveLabel(int currentWave, std::function<void()> onComplete);
    void ShowWaveLabel(const std::string& currentWaveInfo, std::function<void()> onComplete);
    void ShowBonusLabel(std::function<void()> onComplete);
    // The HUD's wave of how many, as the block spawner begins each wave.
    void ShowWaveProgress(int wave, int waves);

    void OnFirstIdle();
    void OnReloadIdle();
    void OnGameStarted();
    void OnResult();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnGameEvent(const Data::GameEvent& gameEvent);
    // Null, with an error, when the scene did not set uIRef.
    UIRef* LiveRef() const;
    PlayPanel* LivePlayPanel() const;
};
