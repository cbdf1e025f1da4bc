#pragma once
// Owns the level catalogue, the current level and the result of the level being played, turns a
// result into the Result state of the game, and gathers a won level's rewards.

#include <memory>
#include <vector>

#include "game/Controller.h"
#include "game/Data.h"
#include "game/Singleton.h"
#include "levels/LevelData.h"

class LevelController : public Singleton<LevelController, Controller> {
public:
    ENGINE_CLONEABLE(LevelController)

    // The catalogue's groups in play order, as authored.
    std::vector<LevelGroup> LevelGroups;
    // The groups flattened.
    std::vector<std::shared_ptr<LevelData>> Levels;
    std::shared_ptr<LevelData> currentLevel;
    // What the last won level gave: coins, gems and hearts in that order, none of them empty.
    std::vector<Data::RewardData> rewards;

    // The level being prepared or played; null before a catalogue was read or when it is empty.
    static LevelData* CurrentLevel() { return Instance()->currentLevel.get(); }

    Data::ResultType Result() const { return m_currentResult; }
    void SetResult(Data::ResultType value) { m_currentResult = value; }
    Data::ResultType PreviousResult() const { return m_previousResult; }
    void SetPreviousResult(Data::ResultType value) { m_previousResult = value; }

    void SetLevels();
    // The saved index's level; past the end of the catalogue the last level, with "End Of
    // Levels" said once as the end is reached.
    void SetCurrentLevel();
    // The current level's number as the player sees it (1 is the first): past the end of the
    // catalogue START plays the last level again, and the menu names it so. 0 without a level.
    int CurrentLevelNumber() const { return currentLevel ? m_currentIndex + 1 : 0; }
    // The block kinds of the current level that no level before it in the catalogue has: the
    // ones its first wave introduces. None when the last level is played again past the end.
    Data::BlockType KindsNewHere() const;
    // The ground of the current level's group.
    Data::TileMapColor CurrentGround() const { return m_currentGround; }
    // A win or a loss also enters the Result state; the same result twice does nothing.
    void SetResultState(Data::ResultType newResult);
    // Gathers the bonus stage's rewards and wins the level; ignored outside play.
    void OnLevelComplete();
    void WinLevel() { SetResultState(Data::ResultType::Win); }
    void LoseLevel() { SetResultState(Data::ResultType::Lose); }
    void ClearLevel();
    // Every level file of the levels folder, by name, in place of the catalogue until the next
    // SetCurrentLevel.
    void GetAllLevels();

    void InitializeController() override;
    void OnIdle() override;
    void OnContinue() override;
    void OnRetryGame() override;
    void OnSkip() override;

private:
    // Keeps the result as the previous one and clears it.
    void ClearResult();

    Data::ResultType m_currentResult = Data::ResultType::None;
    Data::ResultType m_previousResult = Data::ResultType::None;
    int m_currentIndex = 0;
    Data::TileMapColor m_currentGround = Data::TileMapColor::Green;
    bool m_pastTheEnd = false;
};
