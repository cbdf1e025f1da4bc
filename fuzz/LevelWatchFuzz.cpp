// A level file edited under `gridfire --watch`: the real game scene in its menu, on a copy of the
// shipped levels, takes the input as the first level's file and reloads as the watcher does at
// idle. A good edit is taken and the menu laid anew from it; any other is listed, with the last
// good levels kept in play.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "FuzzTarget.h"
#include "app/sim/SimSupport.h"
#include "engine/core/Engine.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Config.h"
#include "engine/storage/SaveStore.h"
#include "levels/LevelCatalogue.h"
#include "levels/LevelWatcher.h"
#include "scenes/GameScenes.h"

#ifndef GRIDFIRE_FUZZ_ASSETS
#define GRIDFIRE_FUZZ_ASSETS "assets"
#endif

// LeakSanitizer's, where it runs: the game's start leaves routines waiting mid-flight (the
// start-up scene's), which a check between two inputs cannot tell from a leak.
// NOLINTBEGIN(bugprone-reserved-identifier): the sanitizer's own names.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));
// NOLINTEND(bugprone-reserved-identifier)

namespace {

class WatchedGame {
public:
    WatchedGame() {
        folder_ = FuzzScratch() / "watched";
        std::filesystem::create_directories(folder_);
        std::filesystem::copy(GRIDFIRE_FUZZ_ASSETS, folder_ / "assets",
                              std::filesystem::copy_options::recursive);
        engine::Config config;
        if (!config.Load(folder_ / "assets" / "config" / "settings.json",
                         {{"dataDir", (folder_ / "data").string()},
                          {"assetsDir", (folder_ / "assets").string()},
                          {"saveIterations", "1000"}})) {
            FuzzFault("the shipped settings do not load: " + config.Error());
        }
        const LevelCatalogue& shipped = LevelCatalogue::Shipped(config);
        if (!shipped.Ok() || shipped.Groups().empty() || shipped.Groups()[0].levels.empty())
            FuzzFault("the shipped levels do not load");
        levelFile_ =
            LevelCatalogue::FolderFor(config) / (shipped.Groups()[0].levels[0]->name + ".json");
        engine_ = std::make_unique<engine::Engine>(config);
        scenes::SetStartLevelOverride(0);
        if (sim::LoadGameToMenu(*engine_) == nullptr) FuzzFault("the game never reached its menu");
        watcher_ = LevelWatcher::Install(LevelCatalogue::FolderFor(config));
        engine_->StepFrames(1);
    }

    void Edit(std::string_view text) {
        {
            std::ofstream out(levelFile_, std::ios::binary | std::ios::trunc);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        }
        const int before = watcher_->Reloads();
        watcher_->Reload();
        engine_->StepFrames(2);
        const bool taken = watcher_->Reloads() == before + 1;
        if (taken == !watcher_->Problems().empty())
            FuzzFault(taken ? "an edit with problems was taken" : "a good edit was not taken");
    }

private:
    std::filesystem::path folder_;
    std::filesystem::path levelFile_;
    std::unique_ptr<engine::Engine> engine_;
    LevelWatcher* watcher_ = nullptr;
};

}  // namespace

void FuzzLevelWatch(std::string_view input) {
    // One game for the whole run: loading it takes far longer than an edit.
    static WatchedGame* game = [] {
        if (__lsan_disable) __lsan_disable();
        auto* made = new WatchedGame();
        if (__lsan_enable) __lsan_enable();
        return made;
    }();
    game->Edit(input);
}
