/*
 * Sets up and tears down what a headless run needs around the game. RunSetup::Prepare settles the
 * data folder, lays it over the settings, locks it, checks the shipped levels and makes an
 * offscreen surface if one is needed. It has to succeed before InstallScreenshots, which starts
 * the count that ScreenshotIfDue reads each frame. ScratchFolder supplies a folder when none is
 * given and clears those of dead runs, told apart by a file lock that the system drops when its
 * process ends.
 */
#include "app/sim/SimSupport.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include <cstdio>
#include <system_error>

#include "app/program/StopSignal.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/FrameRenderer.h"
#include "engine/storage/SaveStore.h"
#include "game/Game_Manager.h"
#include "levels/LevelCatalogue.h"
#include "platform/sdl/OffscreenRenderBackend.h"
#include "scenes/BuildList.h"

namespace sim {

// The sweep runs before the new folder exists, so it cannot meet it. mkdtemp writes the name it
// chose over the X's in `pattern`; a failure up to there leaves path_ empty.
ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    SweepLeftovers(temp, prefix);
    std::string pattern = (temp / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    // Kept open for the object's lifetime, since closing it would drop the lock. Close-on-exec
    // keeps a program started from here from holding it on.
    inUse_ = ::open((path_ / kInUseFile).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (inUse_ >= 0) ::flock(inUse_, LOCK_EX | LOCK_NB);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // The lock is let go only after the removal, so another run's sweep cannot get it in the
    // meantime.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    if (inUse_ >= 0) ::close(inUse_);
}

void ScratchFolder::SweepLeftovers(const std::filesystem::path& folder, const std::string& prefix) {
    // A folder still being made has no lock file yet: only one older than this goes without it.
    constexpr auto kMaking = std::chrono::minutes(1);
    const std::string start = prefix + "-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::filesystem::path path = entry.path();
        if (path.filename().string().rfind(start, 0) != 0) continue;
        // Our own folders only, never through a link.
        struct stat info {};
        // lstat describes a link itself and not its target, so a link with a matching name fails
        // the directory test.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_uid != ::geteuid()) {
            continue;
        }
        const int fd = ::open((path / kInUseFile).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        bool left = false;
        if (fd >= 0) {
            // Getting the lock means nobody holds it: the system frees it even when the owner was
            // killed. A folder in use by this same process is spared too, as each open of the file
            // locks apart.
            left = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        } else if (errno == ENOENT) {
            const auto age = std::chrono::system_clock::now() -
                             std::chrono::system_clock::from_time_t(info.st_mtime);
            left = age > kMaking;
        }
        std::error_code removeError;
        if (left) std::filesystem::remove_all(path, removeError);
        if (fd >= 0) ::close(fd);
    }
}

// errors_ is declared before previous_, so it is already 0 when the sink goes in. The sink holds
// `this`, so the object must stay where it is.
ErrorCounter::ErrorCounter()
    : previous_(engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
          if (level == engine::LogLevel::Error) ++errors_;
          engine::Log::ToTerminal(level, line);
      })) {}

// Puts back the sink it found, so nested counters must end in the reverse order of their making.
ErrorCounter::~ErrorCounter() {
    engine::Log::SetSink(previous_);
}

uint64_t SeedRandom(std::optional<uint64_t> seed) {
    // A seed of 0 counts as given: the optional is tested, not its value.
    const uint64_t used = seed ? *seed : engine::Random::FreshSeed();
    engine::Random::Global().Seed(used);
    return used;
}

Game_Manager* LoadGameToMenu(engine::Engine& engine) {
    scenes::RegisterBuildList(engine.Scenes());
    engine.Scenes().LoadScene(1);
    Game_Manager* manager = nullptr;
    const bool idle = engine.StepUntil(
        [&] {
            // Looked up anew at each test, as the manager may not exist yet. One that is found but
            // does not reach Idle still ends in null.
            manager = engine.Scenes().FindFirstObjectOfType<Game_Manager>();
            return manager != nullptr && manager->CurrentGameState() == Data::GameState::Idle;
        },
        600);
    return idle ? manager : nullptr;
}

// Defined here because the unique_ptr member needs the full OffscreenRenderBackend, which the
// header only declares.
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
        case engine::DataFolderLock::Outcome::Refused:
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
    // Without a backend_, InstallScreenshots and ScreenshotIfDue do nothing. With drawAll alone
    // there is one, but every_ stays 0 and no picture is saved.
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
    // Counts from the due time and not from now, so late frames do not shift the series: every 10
    // s from 3 s stays at 13, 23, 33 even if a frame comes at 13.02.
    nextShot_ += every_;
    // With drawAll_ the frame is drawn anyway; otherwise it is drawn just for this picture.
    if (!drawAll_) engine::FrameRenderer::Of(engine).DrawFrame();
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06lld.png",
                  static_cast<long long>(engine::Time::FrameCount()));
    backend_->SavePng(shotDir_ / name);
}

}  // namespace sim
