#include "app/program/ReadyReport.h"

#include <fstream>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/Game_Manager.h"

namespace {

bool TakesInput(engine::Engine& engine) {
    if (const auto* manager = engine.Scenes().FindFirstObjectOfType<Game_Manager>())
        return manager->CurrentGameState() != Data::GameState::None;
    // The tutorial or the demo hears the player from its first frame; the start-up scene only
    // hands over to the next one.
    const engine::Scene* active = engine.Scenes().ActiveScene();
    return active != nullptr && active->BuildIndex() != 0;
}

}  // namespace

bool ReadyReport::AfterFrame(engine::Engine& engine, uint64_t windowId, std::string& error) {
    if (written_ || !TakesInput(engine)) return true;
    written_ = true;
    // Whole or not at all: a script polling for the file never reads half of it.
    std::filesystem::path partial = file_;
    partial += ".tmp";
    {
        std::ofstream out(partial, std::ios::trunc);
        out << windowId << "\n";
        if (!out.flush()) {
            error = "cannot write the ready file " + partial.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, file_, ec);
    if (ec) {
        error = "cannot write the ready file " + file_.string() + ": " + ec.message();
        return false;
    }
    return true;
}
