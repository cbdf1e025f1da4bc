#pragma once
// What the gridfire-sim commands share: strict number parsing, a data folder of their own for a
// run given none, and a count of the error lines a run logs.

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/storage/Config.h"
#include "engine/storage/DataFolderLock.h"

class Game_Manager;
namespace engine {
class Engine;
}
namespace platform {
class OffscreenRenderBackend;
}

namespace sim {

// The whole text as a number, nothing left over.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const auto result = engine::FromChars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// A fresh temporary folder, removed with everything in it afterwards; empty when none could be
// made. It may hold a replayed save's values in the clear, so one that a killed or crashed run
// left behind is removed too, by the next one made with the same prefix: each holds a lock on
// its ".in-use" file for as long as it lives.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

    static constexpr const char* kInUseFile = ".in-use";
    // Removes the folders PREFIX-* of ours in `folder` that no live run holds.
    static void SweepLeftovers(const std::filesystem::path& folder, const std::string& prefix);

private:
    std::filesystem::path path_;
    int inUse_ = -1;
};

// Counts the error lines while it lives and still writes them to the terminal (the information
// lines too, with --verbose).
class ErrorCounter {
public:
    ErrorCounter();
    ~ErrorCounter();
    ErrorCounter(const ErrorCounter&) = delete;
    ErrorCounter& operator=(const ErrorCounter&) = delete;
    int Errors() const { return errors_; }

private:
    int errors_ = 0;
    engine::Log::Sink previous_;
};

// Seeds the process's random source with `seed`, or a fresh one; the seed used.
uint64_t SeedRandom(std::optional<uint64_t> seed);

// Loads the game scene and steps it to its menu; the scene's manager, or null when the menu
// never came.
Game_Manager* LoadGameToMenu(engine::Engine& engine);

// What every run starts from: its data folder (a scratch one unless given, locked against a
// second copy of the game), the settings over it, the shipped levels checked, and an offscreen
// surface when a screenshot series or drawing every frame is asked for.
class RunSetup {
public:
    RunSetup();
    ~RunSetup();
    RunSetup(const RunSetup&) = delete;
    RunSetup& operator=(const RunSetup&) = delete;

    // False with the reason when the run cannot start.
    bool Prepare(const std::optional<std::filesystem::path>& dataDir,
                 const std::string& scratchPrefix, std::optional<double> screenshotEvery,
                 const std::optional<std::filesystem::path>& screenshotDir, std::string& error,
                 bool drawAll = false);

    const std::filesystem::path& DataDir() const { return dataDir_; }
    const engine::Config& Settings() const { return config_; }
    // Why a save of the run was lost, or empty when none was.
    std::string LostSave() const;

    // Draws the engine's frames on the surface, if there is one (every frame with drawAll, else
    // the ones saved); the series starts from now.
    void InstallScreenshots(engine::Engine& engine);
    // The series counts from now (a run's play may start well after the engine does).
    void RestartScreenshots();
    // A PNG each time the series' seconds of game time have passed; call once a frame.
    void ScreenshotIfDue(engine::Engine& engine);

private:
    std::optional<ScratchFolder> scratch_;
    std::filesystem::path dataDir_;
    engine::DataFolderLock lock_;
    engine::Config config_;
    std::unique_ptr<platform::OffscreenRenderBackend> backend_;
    bool drawAll_ = false;
    double every_ = 0;
    std::filesystem::path shotDir_;
    double nextShot_ = 0;
};

}  // namespace sim
