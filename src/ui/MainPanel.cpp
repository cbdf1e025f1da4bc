#include "ui/MainPanel.h"

#include <string>

#include "levels/LevelController.h"
#include "progress/DataController.h"
#include "ui/UIManager.h"

void MainPanel::OnIdle() {
    const DataController* data = DataController::Instance();
    if (engine::Text* level = LevelTXT.Get()) {
        // The level START plays: after the last one that is the last one again.
        const int number = LevelController::Instance()->CurrentLevelNumber();
        level->text = "LEVEL " + std::to_string(number > 0 ? number : data->CurrentLevel_Index + 1);
    }
    if (engine::Text* highScore = HighScoreTXT.Get()) {
        // Said outright: the best run total at a won level, never one level's points.
        highScore->text = "HIGH SCORE: " + std::to_string(data->HighScore) + " (BEST RUN)";
    }
}

void MainPanel::ClickStartGame() {
    UIManager::Instance()->StartGame();
}

void MainPanel::RemapReferences(const engine::CloneMap& map) {
    UI_Panel::RemapReferences(map);
    map.Remap(LevelTXT);
    map.Remap(HighScoreTXT);
}
