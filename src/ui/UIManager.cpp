/*
 * Turns game state events into calls on the interface and panel requests into calls on the game
 * manager. A state event first reaches the sounds, then at most one UIRef call, which spreads the
 * change to the panels. Requests such as a new game or a skip go the other way, straight to
 * Game_Manager, and the panels change when the resulting state event comes back. The play-time
 * overlays bypass the state events and go to the play panel, looked up through uIRef on each call.
 */
#include "ui/UIManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/events/EventBus.h"
#include "game/GameSounds.h"
#include "game/Game_Manager.h"
#include "levels/LevelController.h"

void UIManager::OnCreate() {
    Singleton<UIManager>::OnCreate();
    // Held for the component's whole life; the bus drops it when the component is destroyed.
    engine::Engine::Current().Events().Subscribe<Data::GameEvent>(
        this, [this](Data::GameEvent& gameEvent) { OnGameEvent(gameEvent); });
    // The interface scene opens by uncovering the screen.
    if (UIRef* ref = LiveRef()) {
        if (CommonUI* common = ref->commonUI.Get()) {
            common->FadeIn();
        } else {
            engine::Log::Error("UIRef has no commonUI");
        }
    }
}

void UIManager::OnGameEvent(const Data::GameEvent& gameEvent) {
    // Runs ahead of the switch, so the sounds also hear of states that change no panel.
    GameSounds::GameStateChanged(gameEvent.CurrentGameState);
    switch (gameEvent.CurrentGameState) {
        case Data::GameState::Idle:
            // Only the first idle after launch comes from None; button listeners are wired
            // there and only there.
            if (Game_Manager::Instance()->PreviousGameState() == Data::GameState::None) {
                OnFirstIdle();
            } else {
                OnReloadIdle();
            }
            break;
        case Data::GameState::Game:
            OnGameStarted();
            break;
        case Data::GameState::Result:
            OnResult();
            break;
        default:
            break;
    }
}

void UIManager::StartGame() {
    Game_Manager::Instance()->StartGame(Data::GameStartType::NewGame);
}

// Differs from StartGame and RetryGame in the start type alone; what is kept or reset is decided
// by the game manager.
void UIManager::ContinueGameAfterFail() {
    Game_Manager::Instance()->StartGame(Data::GameStartType::Continue);
}

void UIManager::RetryGame() {
    Game_Manager::Instance()->StartGame(Data::GameStartType::Retry);
}

void UIManager::SkipLevel() {
    Game_Manager::Instance()->SkipLevel();
}

void UIManager::EndResult() {
    Game_Manager::Instance()->ReturnToMain();
}

void UIManager::RestartLevel() {
    Game_Manager::Instance()->RestartLevel();
}

void UIManager::QuitToMenu() {
    Game_Manager::Instance()->AbandonLevel();
}

void UIManager::ShowSkipLevel() {
    if (PlayPanel* panel = LivePlayPanel()) panel->ShowSkipButton(10.0f, 5.0f);
}

void UIManager::ShowWaveLabel(int currentWave, std::function<void()> onComplete) {
    if (PlayPanel* panel = LivePlayPanel()) {
        // The callback is moved into the panel, which from here on has to call it. The branches
        // exclude each other, so it is never both handed over and run here.
        panel->ShowWaveInfo(currentWave, std::move(onComplete));
    } else if (onComplete) {
        // The spawners wait for the caption; without a HUD they go on at once.
        onComplete();
    }
}

void UIManager::ShowWaveLabel(const std::string& currentWaveInfo,
                              std::function<void()> onComplete) {
    if (PlayPanel* panel = LivePlayPanel()) {
        panel->ShowWaveInfo(currentWaveInfo, std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

void UIManager::ShowBonusLabel(std::function<void()> onComplete) {
    if (PlayPanel* panel = LivePlayPanel()) {
        // Inside the branch on purpose: without a play panel there is no caption, so no sound
        // either, but the callback still runs.
        GameSounds::BonusStage();
        panel->ShowLabel(panel->bonus_text.Get(), std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

void UIManager::ShowWaveProgress(int wave, int waves) {
    if (PlayPanel* panel = LivePlayPanel()) panel->SetWaveProgress(wave, waves);
}

void UIManager::OnFirstIdle() {
    if (UIRef* ref = LiveRef()) ref->InitializeUI();
}

void UIManager::OnReloadIdle() {
    if (UIRef* ref = LiveRef()) ref->ReloadUI();
}

void UIManager::OnGameStarted() {
    if (UIRef* ref = LiveRef()) ref->OnGamePlay();
}

void UIManager::OnResult() {
    // The result is read when the event arrives, so LevelController must have settled it before
    // the Result state is announced.
    if (UIRef* ref = LiveRef()) ref->OnResult(LevelController::Instance()->Result());
}

UIRef* UIManager::LiveRef() const {
    UIRef* ref = uIRef.Get();
    if (ref == nullptr) engine::Log::Error("UIManager has no uIRef");
    return ref;
}

// Either missing link gives null and one log line: a missing uIRef is reported by LiveRef, and the
// panel is then not looked at.
PlayPanel* UIManager::LivePlayPanel() const {
    UIRef* ref = LiveRef();
    if (ref == nullptr) return nullptr;
    PlayPanel* panel = ref->playPanel.Get();
    if (panel == nullptr) engine::Log::Error("UIRef has no playPanel");
    return panel;
}

void UIManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(uIRef);
}
