/*
 * Polls a folder of JSON files and reloads the level catalogue once an edit has settled and the
 * game is idle. Start takes the first snapshot with Look; Update compares later snapshots with it
 * and, through the pending and settling flags, decides when Reload may run. Reload either keeps
 * the problems it found or hands the new groups to the level controller and runs the idle steps
 * again.
 */
#include "levels/LevelWatcher.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/Game_Manager.h"
#include "levels/LevelCatalogue.h"
#include "levels/LevelController.h"
#include "play/PlayController.h"

LevelWatcher* LevelWatcher::Install(const std::filesystem::path& folder) {
    engine::GameObject* object = engine::GameObject::Create("Level Watcher");
    engine::Engine::Current().Scenes().DontDestroyOnLoad(object);
    auto* watcher = object->AddComponent<LevelWatcher>();
    watcher->folder = folder;
    engine::Log::Info("Watching the levels in " + folder.string());
    return watcher;
}

void LevelWatcher::Start() {
    // The files as they stand at the start are the baseline, so they don't count as an edit.
    seen_ = Look();
    nextLook_ = engine::Time::RealTime() + kPollSeconds;
}

std::vector<LevelWatcher::FileState> LevelWatcher::Look() const {
    // Every JSON file, so that a level newly listed in the catalogue is seen too.
    std::vector<FileState> files;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json" || !entry.is_regular_file(ec)) continue;
        FileState file{entry.path().filename().string(), entry.file_size(ec),
                       entry.last_write_time(ec)};
        files.push_back(std::move(file));
    }
    // A directory is listed in no fixed order; unsorted, two looks at the same files could compare
    // as different.
    std::sort(files.begin(), files.end(),
              [](const FileState& a, const FileState& b) { return a.name < b.name; });
    return files;
}

bool LevelWatcher::Idle() const {
    // Found, never made: the watcher must not add a game to a scene that has none.
    const Game_Manager* manager =
        engine::Engine::Current().Scenes().FindFirstObjectOfType<Game_Manager>();
    return manager != nullptr && manager->CurrentGameState() == Data::GameState::Idle;
}

void LevelWatcher::Update() {
    if (engine::Time::RealTime() >= nextLook_) {
        nextLook_ = engine::Time::RealTime() + kPollSeconds;
        std::vector<FileState> now = Look();
        if (now != seen_) {
            seen_ = std::move(now);
            pending_ = true;
            settling_ = true;
            return;
        }
        // A change seen at 0 s is read at the look at 0.25 s at the earliest, if that look finds
        // the same files; another change there starts the wait again.
        settling_ = false;
    }
    if (pending_ && !settling_ && Idle()) Reload();
}

void LevelWatcher::Reload() {
    // Cleared before the load, so that a catalogue with problems is not read again on each update
    // but waits for the next edit.
    pending_ = false;
    const LevelCatalogue catalogue = LevelCatalogue::Load(folder);
    if (!catalogue.Ok()) {
        problems_ = catalogue.Problems();
        engine::Log::Error("Level edit not taken: " + catalogue.Report());
        if (onProblems) onProblems(problems_);
        return;
    }
    problems_.clear();
    if (onProblems) onProblems(problems_);
    auto* levels = engine::Engine::Current().Scenes().FindFirstObjectOfType<LevelController>();
    auto* play = engine::Engine::Current().Scenes().FindFirstObjectOfType<PlayController>();
    if (levels == nullptr || play == nullptr) return;
    // The idle menu's field, laid anew from the new records: the idle steps of the two
    // controllers that pick the level and paint it.
    levels->LevelGroups = catalogue.Groups();
    levels->OnIdle();
    play->OnIdle();
    ++reloads_;
    engine::Log::Info("Levels reloaded: " + catalogue.Report());
}
