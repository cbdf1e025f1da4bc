#pragma once
// For level authors (gridfire --watch): notices when a level file or the catalogue changes on
// disk and, at the next idle, reads and checks the whole catalogue again, as the start-up check
// does. A good catalogue takes the place of the one in play and the menu's field is laid anew
// from it; one that breaks a rule is logged and handed to whoever listens (the app puts it on
// screen), and the last good one stays in play.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "levels/LevelProblem.h"

class LevelWatcher : public engine::Component {
public:
    ENGINE_CLONEABLE(LevelWatcher)

    // How often the folder is looked at, in seconds of real time.
    static constexpr double kPollSeconds = 0.25;

    // A watcher of that folder that outlives scene loads.
    static LevelWatcher* Install(const std::filesystem::path& folder);

    std::filesystem::path folder;
    // Told the problems of each edit read: an edit not taken, or none once one is.
    std::function<void(const std::vector<LevelProblem>&)> onProblems;

    // A change seen and not yet read (it waits for the game to be idle).
    bool Pending() const { return pending_; }
    // The problems of the last edit that was not taken; empty once one is.
    const std::vector<LevelProblem>& Problems() const { return problems_; }
    int Reloads() const { return reloads_; }

    void Start() override;
    void Update() override;
    // Reads and checks the catalogue now, as a change seen at idle is (tests, fuzzing).
    void Reload();

private:
    struct FileState {
        std::string name;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written;
        bool operator==(const FileState&) const = default;
    };
    std::vector<FileState> Look() const;
    bool Idle() const;

    std::vector<FileState> seen_;
    double nextLook_ = 0;
    bool pending_ = false;
    // A change is read once the files have stayed as they are for one look: an editor that
    // writes in steps is not caught halfway.
    bool settling_ = false;
    std::vector<LevelProblem> problems_;
    int reloads_ = 0;
};
