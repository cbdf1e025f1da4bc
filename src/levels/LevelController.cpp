/*
 * Flattens the catalogue's groups into one list in play order, picks the level of the saved index
 * from it, and keeps the result of play. InitializeController and OnIdle both go through
 * SetCurrentLevel, which rebuilds the list, so a changed index or group takes effect at the next
 * idle. Wins and losses pass through SetResultState, which keeps the old result as the previous
 * one and moves the game to its Result state; ClearResult later takes the result back to None.
 */
#include "levels/LevelController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/Game_Manager.h"
#include "levels/LevelCatalogue.h"
#include "progress/DataController.h"
#include "spawning/Spawn_Controller.h"

void LevelController::SetLevels() {
    Levels.clear();
    for (const LevelGroup& group : LevelGroups)
        Levels.insert(Levels.end(), group.levels.begin(), group.levels.end());
}

// Collects the kinds of every earlier level as bits and strips them from the current level's: with
// 3 seen before and 7 here, 7 & ~3 leaves 4. The first level has nothing before it, so all its
// kinds count as new.
Data::BlockType LevelController::KindsNewHere() const {
    if (!currentLevel || m_pastTheEnd) return static_cast<Data::BlockType>(0);
    int32_t seen = 0;
    const auto before = static_cast<std::size_t>(std::max(m_currentIndex, 0));
    for (std::size_t i = 0; i < before && i < Levels.size(); ++i) {
        if (Levels[i]) seen |= static_cast<int32_t>(Levels[i]->blocks);
    }
    return static_cast<Data::BlockType>(static_cast<int32_t>(currentLevel->blocks) & ~seen);
}

void LevelController::SetCurrentLevel() {
    SetLevels();
    if (Levels.empty()) {
        // The start-up check refuses an empty catalogue; this only guards a scene built without
        // one.
        engine::Log::Error("No levels to play");
        // The index, ground and past-the-end flag keep their old values; a null level already
        // makes CurrentLevelNumber 0 and KindsNewHere empty.
        currentLevel = nullptr;
        return;
    }
    // Signed on purpose: against an unsigned count, an index of -1 would compare as huge and pass
    // for the end of the catalogue.
    const int count = static_cast<int>(Levels.size());
    int index = DataController::Instance()->CurrentLevel_Index;
    const bool pastTheEnd = index > count - 1;
    // Every idle asks again; the player reached the end once.
    if (pastTheEnd && !m_pastTheEnd) engine::Log::Info("End Of Levels");
    m_pastTheEnd = pastTheEnd;
    if (pastTheEnd) {
        index = count - 1;
    } else if (index < 0) {
        // Only the debug override can get here.
        engine::Log::Error("Level index " + std::to_string(index) +
                           " is below 0: playing the first level");
        index = 0;
    }
    m_currentIndex = index;
    currentLevel = Levels[static_cast<std::size_t>(index)];
    // A level listed in two groups takes the ground of the place it is played from.
    int first = 0;
    // Walks the groups by running total. With groups of 4 and 3 levels, index 5 is not below 4,
    // then is below 4 + 3, so the second group's ground is taken.
    for (const LevelGroup& group : LevelGroups) {
        const int inGroup = static_cast<int>(group.levels.size());
        if (index < first + inGroup) {
            m_currentGround = group.ground;
            break;
        }
        first += inGroup;
    }
}

// Going to None updates both results but leaves the game state alone.
void LevelController::SetResultState(Data::ResultType newResult) {
    if (newResult == m_currentResult) return;
    m_previousResult = m_currentResult;
    m_currentResult = newResult;
    if (newResult != Data::ResultType::None)
        Game_Manager::Instance()->SetGameState(Data::GameState::Result);
}

void LevelController::OnLevelComplete() {
    if (!Game_Manager::IsPlaying) return;
    rewards.clear();
    if (const Reward_Spawner* spawner = Spawn_Controller::RewardSpawner()) {
        auto add = [&](Data::RewardType type, int amount) {
            if (amount <= 0) return;
            Data::RewardData reward;
            reward.Reward_Type = type;
            reward.Amount = amount;
            rewards.push_back(reward);
        };
        add(Data::RewardType::Coins, spawner->coinsCollected);
        add(Data::RewardType::Gems, spawner->gemsCollected);
        add(Data::RewardType::Heart, spawner->heartsCollected);
    }
    SetResultState(Data::ResultType::Win);
    // SetResultState returns early when the result is already Win, so the state is asked for here
    // as well.
    Game_Manager::Instance()->SetGameState(Data::GameState::Result);
}

void LevelController::ClearLevel() {
    Spawn_Controller::ResetSpawners();
}

void LevelController::GetAllLevels() {
    std::vector<LevelProblem> problems;
    // LevelGroups stays as it is, which is why SetLevels can restore the catalogue's list.
    Levels = LevelCatalogue::LoadAll(
        LevelCatalogue::FolderFor(engine::Engine::Current().Settings()), problems);
    for (const LevelProblem& problem : problems) engine::Log::Error(problem.ToString());
}

void LevelController::ClearResult() {
    if (m_currentResult == Data::ResultType::None) return;
    m_previousResult = m_currentResult;
    m_currentResult = Data::ResultType::None;
}

void LevelController::InitializeController() {
    SetCurrentLevel();
}

void LevelController::OnIdle() {
    Spawn_Controller::ResetSpawners();
    SetCurrentLevel();
    ClearResult();
}

// Qualified: a skip runs this class's idle step, not whatever a subclass makes of idle.
void LevelController::OnSkip() {
    LevelController::OnIdle();
}

void LevelController::OnRetryGame() {
    Spawn_Controller::ResetSpawners();
    ClearResult();
}

void LevelController::OnContinue() {
    m_currentResult = Data::ResultType::None;
}
