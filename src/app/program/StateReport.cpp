/*
 * Builds one JSON object from a running engine and can write it to a file. Collect looks up the
 * game's objects and copies their present values; it keeps nothing between calls, so each report
 * is a fresh snapshot. An object that is not there leaves its keys null or out of the report,
 * depending on the section, so a reader must allow for both. Write saves what Collect returns and
 * tells of a failed file through its result and `error`.
 */
#include "app/program/StateReport.h"

#include <fstream>

#include "app/bots/TutorialBot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "game/Data.h"
#include "game/Game_Manager.h"
#include "levels/GridPainter.h"
#include "levels/LevelController.h"
#include "play/Player.h"
#include "progress/DataController.h"
#include "tutorial/Tutorial_Guider.h"
#include "ui/PlayPanel.h"

nlohmann::json StateReport::Collect(engine::Engine& engine) {
    engine::SceneManager& scenes = engine.Scenes();
    nlohmann::json report;
    report["scenes"] = nlohmann::json::array();
    for (engine::Scene* scene : scenes.LoadedScenes()) report["scenes"].push_back(scene->Name());
    // Without an active scene this is an empty text, not null.
    report["activeScene"] = scenes.ActiveScene() ? scenes.ActiveScene()->Name() : "";

    // Found, never made: a report must not add objects to what it reports on.
    if (auto* manager = scenes.FindFirstObjectOfType<Game_Manager>()) {
        report["gameState"] = Data::ToString(manager->CurrentGameState());
        report["startType"] = Data::ToString(manager->CurrentStartGameType());
        report["tutorial"] = manager->Tutorial;
    } else {
        // Without a manager these two are null, while `tutorial` is left out altogether.
        report["gameState"] = nullptr;
        report["startType"] = nullptr;
    }
    if (auto* level = scenes.FindFirstObjectOfType<LevelController>()) {
        report["result"] = Data::ToString(level->Result());
        report["previousResult"] = Data::ToString(level->PreviousResult());
        // Null while the controller has no current level; the key is missing when there is no
        // controller.
        report["level"] = level->currentLevel ? nlohmann::json(level->currentLevel->name) : nullptr;
        report["catalogueLevels"] = level->Levels.size();
    } else {
        report["result"] = nullptr;
    }
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const engine::Vector3 at = camera->transform()->Position();
        report["camera"] = {{"x", at.x}, {"y", at.y}};
    }
    // The player's piece, and whether the play is paused: what a check from outside (the browser
    // tests) sees move and stop.
    if (auto* player = scenes.FindFirstObjectOfType<Player>()) {
        const engine::Vector3 at = player->transform()->Position();
        report["piece"] = {{"x", at.x}, {"y", at.y}};
    }
    if (auto* panel = scenes.FindFirstObjectOfType<PlayPanel>())
        report["paused"] = panel->IsPaused();
    if (auto* guider = scenes.FindFirstObjectOfType<Tutorial_Guider>()) {
        // The button is asked for only when a guider was found, so `tutorialButton` can appear
        // only together with `tutorialDrillStep`.
        report["tutorialDrillStep"] = guider->DrillStep();
        // Where the button the tutorial shows now is, in canvas pixels.
        if (engine::Button* button = TutorialBot::ShownButton()) {
            if (auto* rect = button->gameObject()->GetComponent<engine::RectTransform>()) {
                const engine::Vector2 centre = rect->CanvasRect().Center();
                report["tutorialButton"] = {{"x", centre.x}, {"y", centre.y}};
            }
        }
    }
    report["frame"] = engine.Clock().frameCount;
    if (auto* painter = scenes.FindFirstObjectOfType<GridPainter>()) {
        // A painter may have no tilemap set; the count is then left out rather than given as 0.
        if (const engine::Tilemap* map = painter->PlayTilemap.Get())
            report["groundCells"] = map->TileCount();
    }
    if (auto* data = scenes.FindFirstObjectOfType<DataController>()) {
        report["progress"] = {
            {"Coins", data->Coins},
            {"Gems", data->Gems},
            {"Hearts", data->Hearts},
            {"Damage", data->Damage},
            {"Rate", data->Rate},
            {"Income", data->Income},
            {"CurrentLevel_Index", data->CurrentLevel_Index},
            {"Score", data->Score},
            {"HighScore", data->HighScore},
            {"currentLevel_played_Counts", data->currentLevel_played_Counts},
            {"currentLevel_Retry_Counts", data->currentLevel_Retry_Counts},
            {"currentLevel_Lose_Counts", data->currentLevel_Lose_Counts},
            {"currentLevel_Continue_Counts", data->currentLevel_Continue_Counts},
        };
    } else {
        report["progress"] = nullptr;
    }
    // Read from the class, not from an instance, so the key is there even when no manager was
    // found.
    report["isPlaying"] = Game_Manager::IsPlaying;
    return report;
}

bool StateReport::Write(engine::Engine& engine, const std::filesystem::path& file,
                        std::string& error) {
    std::ofstream out(file);
    out << Collect(engine).dump(2) << '\n';
    // Closing flushes what is still buffered, so the stream must be closed before it is tested: a
    // full disk may show only here. A file that did not open fails the same test, since writing to
    // it does nothing.
    out.close();
    if (!out) {
        error = "cannot write the state file " + file.string();
        return false;
    }
    return true;
}
