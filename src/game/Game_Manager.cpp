/*
 * Moves the game between menu, play and result by passing each change to the controllers and then
 * announcing it. A start goes through SetGameStartType, which notes how the level begins, and on
 * to SetGameState, whose dispatch picks the matching controller call. Restarting and abandoning a
 * level do part of that work themselves, because the plain state change would not cover them. The
 * static flags carry the reason for a change from the caller into the dispatch.
 */
#include "game/Game_Manager.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/AnalyticsController.h"
#include "game/Controller.h"
#include "levels/LevelController.h"
#include "play/PlayController.h"
#include "progress/DataController.h"
#include "ui/UIManager.h"
#include "ui/UIRef.h"
#include "ui/UI_Panel.h"

namespace {

// Always in this order.
std::array<Controller*, 4> Controllers() {
    // The instances are looked up afresh on every call, and the loops below call straight through
    // them, so all four must exist before the first dispatch.
    return {DataController::Instance(), LevelController::Instance(), PlayController::Instance(),
            AnalyticsController::Instance()};
}

}  // namespace

void Game_Manager::OnCreate() {
    Singleton<Game_Manager>::OnCreate();
    engine::Time::SetVSyncCount(0);
    engine::Time::SetTargetFrameRate(60);
    // With Tutorial set, this method neither initializes the controllers nor starts the launch
    // routine.
    if (Tutorial) {
        engine::Log::Info("Start Tutorial");
        return;
    }
    InitializeControllers();
    if (m_Mode == Data::Mode::Release) StartRoutine(LaunchGame());
}

void Game_Manager::InitializeControllers() {
    for (Controller* controller : Controllers()) controller->InitializeController();
}

engine::Routine Game_Manager::LaunchGame() {
    if (PlayController::Instance()->isLoadScene) co_return;
    PlayController::Instance()->LoadScene(Data::ui_scene_name);
    // Polled once a frame, so the Idle calls and their event come only after the scene has loaded.
    while (PlayController::Instance()->isLoadScene) {
        co_await engine::NextFrame();
    }
    if (m_Mode != Data::Mode::Debug) SetGameState(Data::GameState::Idle);
    co_await engine::WaitForSeconds(1.0);
    // Read after the load and the one-second wait, so a call to OnLaunchForFirstTime during either
    // still brings up the panel.
    if (openForFirstTime) {
        UIRef* ref = UIManager::Instance()->uIRef.Get();
        if (ref != nullptr) {
            if (UI_Panel* panel = ref->TutorialPanel.Get()) panel->Show();
        }
    }
}

void Game_Manager::StartGame(Data::GameStartType startType) {
    SetGameStartType(startType);
}

void Game_Manager::SetGameStartType(Data::GameStartType gameStartType) {
    previous_start_game_type = current_start_game_type;
    current_start_game_type = gameStartType;
    switch (gameStartType) {
        case Data::GameStartType::None:
            engine::Log::Error("UNVALID TYPE NONE");
            return;
        case Data::GameStartType::NewGame:
        case Data::GameStartType::Retry:
            isGameContinued = false;
            break;
        case Data::GameStartType::Continue:
            isGameContinued = true;
            break;
        default:
            engine::Log::Error("UNKNOWN TYPE " + Data::ToString(gameStartType));
            return;
    }
    SetGameState(Data::GameState::Game);
}

void Game_Manager::SetGameState(Data::GameState newState) {
    // A repeat of the current state makes no controller call and sends no event. That is why
    // RestartLevel, which stays in Game, calls OnPlay and triggers the event itself.
    if (newState == m_current_state) return;
    m_previous_state = m_current_state;
    // Stored before the dispatch, so a controller that asks during its call already sees the new
    // state.
    m_current_state = newState;
    // If a controller changes the state from inside its call, the nested change runs to its end
    // first, event included; the outer call then announces that same final state again.
    switch (newState) {
        case Data::GameState::Result:
            OnResult();
            break;
        case Data::GameState::Game:
            OnPlay();
            break;
        case Data::GameState::Idle:
            OnIdle();
            break;
        default:
            break;
    }
    // Read again: a nested change during the dispatch wins.
    Data::GameEvent::Trigger(m_current_state);
}

void Game_Manager::OnIdle() {
    // Copied before the loop so that all four controllers get the same call, even if one of them
    // changes the flag on the way.
    const bool skipped = isGameSkipped;
    for (Controller* controller : Controllers()) {
        if (skipped) {
            controller->OnSkip();
        } else {
            controller->OnIdle();
        }
    }
    isGameSkipped = false;
    // Cleared after the loop, so the controllers still see the old value during their calls.
    IsPlaying = false;
}

void Game_Manager::OnPlay() {
    // A copy again, so a start type changed by one controller cannot split the dispatch between
    // two kinds of start.
    const Data::GameStartType startType = current_start_game_type;
    for (Controller* controller : Controllers()) {
        switch (startType) {
            case Data::GameStartType::NewGame:
                controller->OnPlay();
                break;
            case Data::GameStartType::Continue:
                controller->OnContinue();
                break;
            case Data::GameStartType::Retry:
                controller->OnRetryGame();
                break;
            default:
                break;
        }
    }
    IsPlaying = true;
}

void Game_Manager::OnResult() {
    for (Controller* controller : Controllers()) controller->OnResult();
    IsPlaying = false;
}

void Game_Manager::SkipLevel() {
    // Has to be set before the state change, since OnIdle reads it there to choose OnSkip.
    isGameSkipped = true;
    SetGameState(Data::GameState::Idle);
}

void Game_Manager::ReturnToMain() {
    const Data::ResultType result = LevelController::Instance()->Result();
    if (result != Data::ResultType::None)
        engine::Log::Info("Return After " + Data::ToString(result));
    SetGameState(Data::GameState::Idle);
}

void Game_Manager::RestartLevel() {
    if (m_current_state != Data::GameState::Game) {
        engine::Log::Error("Only a level in play restarts, not one in " +
                           Data::ToString(m_current_state));
        return;
    }
    // SetGameStartType does the same bookkeeping but would end at the repeat check in
    // SetGameState, so it is done here by hand.
    previous_start_game_type = current_start_game_type;
    current_start_game_type = Data::GameStartType::Retry;
    isGameContinued = false;
    // The attempt left behind scores nothing: the new one begins where it began.
    DataController::Instance()->OnRestart();
    OnPlay();
    Data::GameEvent::Trigger(m_current_state);
}

void Game_Manager::AbandonLevel() {
    if (m_current_state != Data::GameState::Game) {
        engine::Log::Error("Only a level in play is left for the menu, not one in " +
                           Data::ToString(m_current_state));
        return;
    }
    // The loss is dealt with before the menu: data, play and analytics each get one call here, the
    // level controller none, and then the Idle dispatch reaches all four. The Result state is
    // never entered, so its event is not sent.
    DataController::Instance()->OnLose();
    // The field ends as after a loss: the piece stopped, its gun and aiming line off.
    PlayController::Instance()->OnResult();
    AnalyticsController::Instance()->LoseLevel();
    SetGameState(Data::GameState::Idle);
}

void Game_Manager::OnGetResult() {
    SetGameState(Data::GameState::Result);
}

void Game_Manager::TriggerDebugState() {
    SetGameState(debugState);
}

void Game_Manager::OnLaunchForFirstTime() {
    openForFirstTime = true;
}
