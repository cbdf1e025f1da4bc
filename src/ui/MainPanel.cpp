#include "ui/MainPanel.h"

#include <string>

#include "progress/DataController.h"
#include "ui/UIManager.h"

void MainPanel::OnIdle() {
    const DataController* data = DataController::Instance();
    if (engine::Text* level = LevelTXT.Get()) {
        level->text = "LEVEL " + std::to_string(data->CurrentLevel_Index + 1);
    }
    if (engine::Text* highScore = HighScoreTXT.Get()) {
        highScore->text = "HIGH SCORE: " + std::to_string(data->HighScore);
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
