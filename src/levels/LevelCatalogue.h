#pragma once
// The level catalogue on disk: catalogue.json names the groups and their level files, all in one
// folder. Loading reads and checks every file and keeps every problem found, so one run reports
// them all.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "levels/LevelData.h"
#include "levels/LevelProblem.h"

namespace engine {
class Config;
}

class LevelCatalogue {
public:
    static constexpr const char* kFileName = "catalogue.json";

    // The shipped levels: the "levels" folder of the game's assets.
    static std::filesystem::path FolderFor(const engine::Config& settings);

    // Far above any catalogue's size; a larger file is refused before it is read.
    static constexpr size_t kMaxFileSize = 1024 * 1024;

    static LevelCatalogue Load(const std::filesystem::path& folder);
    // The catalogue `text` names, its level files read from `folder`.
    static LevelCatalogue Parse(std::string_view text, const std::filesystem::path& folder);
    // The shipped catalogue for these settings, read and checked once per folder per process:
    // the start-up check and every build of the game scene share it (and its level records).
    static const LevelCatalogue& Shipped(const engine::Config& settings);

    // Every level file of the folder (catalogue.json aside), ordered by name; files that cannot be
    // read are left out and reported.
    static std::vector<std::shared_ptr<LevelData>> LoadAll(const std::filesystem::path& folder,
                                                           std::vector<LevelProblem>& problems);

    const std::filesystem::path& Folder() const { return folder_; }
    const std::vector<LevelGroup>& Groups() const { return groups_; }
    const std::vector<LevelProblem>& Problems() const { return problems_; }
    bool Ok() const { return problems_.empty(); }
    int LevelCount() const;
    // One message: what was checked and every problem, one to a line.
    std::string Report() const;

private:
    std::filesystem::path folder_;
    std::vector<LevelGroup> groups_;
    std::vector<LevelProblem> problems_;
};
