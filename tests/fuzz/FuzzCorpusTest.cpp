// Every input the fuzz targets have crashed on (fuzz/crashes) and every seed they start from
// (fuzz/seeds and the shipped files) is handled as bad input is, under both presets.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace {

using engine::testing::TempFolder;

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().filename() != ".gitkeep")
            files.push_back(entry.path());
    }
    return files;
}

void Replay(const FuzzTarget& target, const std::vector<std::filesystem::path>& files) {
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        engine::LogCapture quiet;
        target.run(TempFolder::ReadBytes(file));
    }
}

class FuzzCorpus : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzCorpus, EveryCrashAndSeedIsHandledAsBadInput) {
    const std::filesystem::path fuzz = GRIDFIRE_FUZZ_DIR;
    const std::vector<std::filesystem::path> crashes = FilesIn(fuzz / "crashes" / GetParam().name);
    Replay(GetParam(), crashes);
    Replay(GetParam(), FilesIn(fuzz / "seeds" / GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(FuzzTarget::All()),
                         [](const ::testing::TestParamInfo<FuzzTarget>& test) {
                             return std::string(test.param.name);
                         });

// The reproducers of the faults the fuzzing found are kept for the targets that had them.
TEST(FuzzCorpus, HoldsTheReproducers) {
    const std::filesystem::path crashes = std::filesystem::path(GRIDFIRE_FUZZ_DIR) / "crashes";
    for (const char* name :
         {"level", "catalogue", "save", "prefs", "input", "record", "cmdline", "watch"}) {
        EXPECT_FALSE(FilesIn(crashes / name).empty()) << name;
    }
}

TEST(FuzzCorpus, TheShippedFilesAreHandled) {
    const std::filesystem::path assets = GRIDFIRE_SOURCE_ASSETS;
    std::vector<std::filesystem::path> levels;
    for (const auto& file : FilesIn(assets / "levels")) {
        if (file.filename() != "catalogue.json") levels.push_back(file);
    }
    Replay(*FuzzTarget::Find("level"), levels);
    // Each shipped level, edited in as the first one, is taken by the watcher.
    Replay(*FuzzTarget::Find("watch"), levels);
    Replay(*FuzzTarget::Find("catalogue"), {assets / "levels" / "catalogue.json"});
    Replay(*FuzzTarget::Find("settings"), {assets / "config" / "settings.json"});
}

}  // namespace
