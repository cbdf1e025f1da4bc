#include "app/sim/SimSupport.h"

#include <stdlib.h>

#include <cstdio>
#include <system_error>

#include "app/program/StopSignal.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/FrameRenderer.h"
#include "engine/storage/SaveStore.h"
#include "game/Game_Manager.h"
#include "levels/LevelCatalogue.h"
#include "platform/sdl/OffscreenRenderBackend.h"
#include "scenes/BuildList.h"

namespace sim {

ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

ErrorCounter::ErrorCounter()
    : previous_(engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
          if (level == engine::LogLevel::Error) ++errors_;
          engine::Log::ToTerminal(level, line);
      })) {}

ErrorCounter::~ErrorCounter() {
    engine::Log::SetSink(previous_);
}

Game_Manager* LoadGameToMenu(engine::Engine& engine) {
    scenes::RegisterBuildList(engine.Scenes());
    engine.Scenes().LoadScene(1);
    Game_Manager* manager = nullptr;
    const bool idle = engine.StepUntil(
        [&] {
            manager = engine.Scenes().FindFirstObjectOfType<Game_Manager>();
            return manager != nullptr && manager->CurrentGameState() == Data::GameState::Idle;
        },
        600);
    return idle ? manager : nullptr;
}

RunSetup::RunSetup() = default;
RunSetup::~RunSetup() = default;

bool RunSetup::Prepare(const std::optional<std::filesystem::path>& dataDir,
                       const std::string& scratchPrefix, std::optional<double> screenshotEvery,
                       const std::optional<std::filesystem::path>& screenshotDir,
                       std::string& error, bool drawAll) {
    // A run stopped with Ctrl-C or SIGTERM still ends through the game's quit.
    StopSignal::Install();
    if (dataDir) {
        dataDir_ = *dataDir;
    } else {
        scratch_.emplace(scratchPrefix);
        if (scratch_->Path().empty()) {
            error = "cannot make a temporary data folder";
            return false;
        }
        dataDir_ = scratch_->Path();
    }
    if (!config_.Load(engine::Config::DefaultSettingsFile(), {{"dataDir", dataDir_.string()}})) {
        error = config_.Error();
        return false;
    }
    std::string lockError;
    switch (lock_.Acquire(dataDir_, lockError)) {
        case engine::DataFolderLock::Outcome::Held:
            break;
        case engine::DataFolderLock::Outcome::InUse:
            error = lockError;
            return false;
        case engine::DataFolderLock::Outcome::Unavailable:
            // The run goes on; its saves fail and say so.
            engine::Log::Error(lockError);
            break;
    }
    // Derived while the run sets up, not in its first frames.
    engine::SaveStore::For(config_.MakeSaveSettings()).PrepareKey();
    const LevelCatalogue& catalogue = LevelCatalogue::Shipped(config_);
    if (!catalogue.Ok()) {
        error = catalogue.Report();
        return false;
    }
    drawAll_ = drawAll;
    if (!screenshotEvery && !drawAll) return true;
    if (screenshotEvery) {
        every_ = *screenshotEvery;
        shotDir_ = screenshotDir.value_or(std::filesystem::path("."));
        std::error_code ec;
        std::filesystem::create_directories(shotDir_, ec);
        if (ec) {
            error = "cannot make the screenshot folder " + shotDir_.string();
            return false;
        }
    }
    backend_ = platform::OffscreenRenderBackend::Create(
        {config_.WindowWidth(), config_.WindowHeight()}, config_.FontPath(), error);
    return backend_ != nullptr;
}

std::string RunSetup::LostSave() const {
    return engine::SaveStore::For(config_.MakeSaveSettings()).Failure();
}

void RunSetup::InstallScreenshots(engine::Engine& engine) {
    if (!backend_) return;
    engine::FrameRenderer::Install(engine, *backend_, drawAll_);
    RestartScreenshots();
}

void RunSetup::RestartScreenshots() {
    nextShot_ = engine::Time::GameTime() + every_;
}

void RunSetup::ScreenshotIfDue(engine::Engine& engine) {
    if (!backend_ || every_ <= 0 || engine::Time::GameTime() < nextShot_) return;
    nextShot_ += every_;
    if (!drawAll_) engine::FrameRenderer::Of(engine).DrawFrame();
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06lld.png",
                  static_cast<long long>(engine::Time::FrameCount()));
    backend_->SavePng(shotDir_ / name);
}

}  // namespace sim
