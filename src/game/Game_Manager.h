#pragma once
// The game's top-level state machine: every change of state becomes one lifecycle call on each
// of the four controllers, always data, level, play, analytics, and then one GameEvent.

#include "engine/core/Routine.h"
#include "game/Data.h"
#include "game/Singleton.h"

class Game_Manager : public Singleton<Game_Manager> {
public:
    ENGINE_CLONEABLE(Game_Manager)

    Data::Mode m_Mode = Data::Mode::Debug;
    Data::GameState m_current_state = Data::GameState::None;
    Data::GameState m_previous_state = Data::GameState::None;
    Data::GameState debugState = Data::GameState::None;
    Data::GameStartType current_start_game_type = Data::GameStartType::None;
    Data::GameStartType previous_start_game_type = Data::GameStartType::None;
    bool Tutorial = false;

    // One copy for the whole process: scene loads keep them, nothing saves them.
    static inline bool IsPlaying = false;
    static inline bool isGameContinued = false;
    static inline bool isGameSkipped = false;
    static inline bool openForFirstTime = false;

    Data::GameState CurrentGameState() const { return m_current_state; }
    void SetCurrentGameState(Data::GameState state) { m_current_state = state; }
    Data::GameState PreviousGameState() const { return m_previous_state; }
    void SetPreviousGameState(Data::GameState state) { m_previous_state = state; }
    Data::GameStartType CurrentStartGameType() const { return current_start_game_type; }
    void SetCurrentStartGameType(Data::GameStartType type) { current_start_game_type = type; }
    Data::GameStartType PreviousStartGameType() const { return previous_start_game_type; }
    void SetPreviousStartGameType(Data::GameStartType type) { previous_start_game_type = type; }

    void OnCreate() override;

    void StartGame(Data::GameStartType startType);
    void SetGameStartType(Data::GameStartType gameStartType);
    void SetGameState(Data::GameState newState);
    void SkipLevel();
    void ReturnToMain();
    // From the pause cover, during play. A restart is a retry of the level in play, counted and
    // dispatched as one (and announced as a start of Game), though the state never left Game.
    void RestartLevel();
    // Home: the level in play counts as lost and is reported so, then the menu's Idle follows
    // at once; no result card, no continue.
    void AbandonLevel();
    void OnGetResult();
    void TriggerDebugState();
    void OnLaunchForFirstTime();
    void InitializeControllers();
    engine::Routine LaunchGame();

private:
    void OnIdle();
    void OnPlay();
    void OnResult();
};
