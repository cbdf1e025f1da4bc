/*
 * Reads the catalogue file of a level folder into groups of shared level records and gathers what
 * is wrong with it as a list of problems. Shipped caches one catalogue per folder; Load reads the
 * bytes and hands them to Parse, which checks the structure and has each named level read and
 * checked. A mistake inside a group is noted and reading goes on, so one run can report many of
 * them, while an unreadable file or a wrong outer structure ends it at once. LoadAll goes round
 * the catalogue and reads the level files found in a folder.
 */
#include "levels/LevelCatalogue.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Config.h"
#include "engine/storage/JsonValues.h"
#include "game/EnumValues.h"
#include "levels/LevelReader.h"
#include "levels/LevelRules.h"

namespace {

using nlohmann::json;

constexpr const char* kLevelExtension = ".json";

// Level names become file names: letters, digits, '-' and '_' only, so no name reaches outside
// the folder.
bool IsLevelName(const std::string& name) {
    // Plain character ranges keep the answer independent of the locale. "level-01" passes; "../x",
    // "a.b" and an empty name do not.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

// A ground style by its name.
bool ReadGround(const json& value, Data::TileMapColor& out) {
    // On failure `out` is left as it was, so the caller keeps its default style.
    if (!value.is_string()) return false;
    for (Data::TileMapColor style : EnumValues<Data::TileMapColor>::values) {
        if (value.get<std::string>() == Data::ToString(style)) {
            out = style;
            return true;
        }
    }
    return false;
}

std::shared_ptr<LevelData> ReadChecked(const std::filesystem::path& path,
                                       std::vector<LevelProblem>& problems) {
    std::shared_ptr<LevelData> level = LevelReader::ReadFile(path, problems);
    // A level that breaks a rule is still returned, with its problems added to the list; null only
    // means that the file gave no level.
    if (level) LevelRules::Check(*level, path.filename().string(), problems);
    return level;
}

}  // namespace

std::filesystem::path LevelCatalogue::FolderFor(const engine::Config& settings) {
    return settings.AssetsDir() / "levels";
}

const LevelCatalogue& LevelCatalogue::Shipped(const engine::Config& settings) {
    // Kept until the program ends, failed loads included, so later changes on disk are not seen.
    // Adding to a std::map does not move its entries, so references handed out earlier stay valid.
    static std::map<std::filesystem::path, LevelCatalogue> read;
    const std::filesystem::path folder = FolderFor(settings);
    auto it = read.find(folder);
    if (it == read.end()) it = read.emplace(folder, Load(folder)).first;
    return it->second;
}

LevelCatalogue LevelCatalogue::Load(const std::filesystem::path& folder) {
    LevelCatalogue catalogue;
    catalogue.folder_ = folder;
    std::vector<LevelProblem>& problems = catalogue.problems_;
    auto problem = [&](const std::string& field, const std::string& message) {
        problems.push_back({kFileName, field, message});
    };

    const engine::AtomicFile::ReadResult read =
        engine::AtomicFile::Read(folder / kFileName, kMaxFileSize);
    // Each failed read returns a catalogue without groups and with exactly one problem. Too large
    // and missing have their own wording; other failures pass on the reader's error.
    if (read.status == engine::AtomicFile::ReadResult::Status::TooLarge) {
        problem("", "is larger than a catalogue can be (" + std::to_string(kMaxFileSize) +
                        " bytes) in " + folder.string());
        return catalogue;
    }
    if (read.status == engine::AtomicFile::ReadResult::Status::Missing) {
        problem("", "is missing in " + folder.string());
        return catalogue;
    }
    if (read.status != engine::AtomicFile::ReadResult::Status::Ok) {
        problem("", "cannot be read (" + read.error + ")");
        return catalogue;
    }
    // Parse starts a catalogue of its own. Nothing is lost, as no problem has been noted here by
    // this point.
    return Parse(read.bytes, folder);
}

LevelCatalogue LevelCatalogue::Parse(std::string_view text, const std::filesystem::path& folder) {
    LevelCatalogue catalogue;
    catalogue.folder_ = folder;
    std::vector<LevelProblem>& problems = catalogue.problems_;
    auto problem = [&](const std::string& field, const std::string& message) {
        problems.push_back({kFileName, field, message});
    };
    json root;
    bool tooDeep = false;
    try {
        // Excess depth is reported through the flag, not as an exception caught below, so it has
        // to be tested before root is used.
        root = json::parse(text, engine::JsonDepthLimit(tooDeep));
    } catch (const json::exception& error) {
        // Syntax, and numbers too large for a double ("1e400") alike.
        problem("", std::string("is not valid JSON: ") + error.what());
        return catalogue;
    }
    if (tooDeep) {
        problem("", "is " + engine::JsonTooDeep() + ", far more than a catalogue needs");
        return catalogue;
    }
    // The order matters: the type and the key are tested before root["groups"] is looked up.
    if (!root.is_object() || !root.contains("groups") || !root["groups"].is_array()) {
        problem("groups", "expects an object with a list of groups");
        return catalogue;
    }
    for (const auto& [key, value] : root.items()) {
        if (key != "groups") problem(key, "is not a field of the catalogue");
    }

    // A level listed twice is one record, read and checked once.
    std::map<std::string, std::shared_ptr<LevelData>> read;
    const json& groups = root["groups"];
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Problems name the position in the file, such as "groups[2].levels[0]". A skipped group
        // still counts there, so the index can differ from the one in groups_.
        const std::string path = "groups[" + std::to_string(g) + "]";
        const json& group = groups[g];
        if (!group.is_object() || !group.contains("levels") || !group["levels"].is_array()) {
            problem(path, "expects a group with a list of levels");
            continue;
        }
        for (const auto& [key, value] : group.items()) {
            if (key != "name" && key != "levels" && key != "ground")
                problem(path + "." + key, "is not a field of a group");
        }
        LevelGroup entry;
        // Only levels read below may be in the list, whatever a new LevelGroup starts with.
        entry.levels.clear();
        if (group.contains("name")) {
            if (group["name"].is_string()) {
                entry.name = group["name"].get<std::string>();
            } else {
                problem(path + ".name", "expects a text");
            }
        }
        // The ground is optional: when it is absent or unknown the group keeps LevelGroup's
        // default, and only the unknown one is a problem.
        if (group.contains("ground") && !ReadGround(group["ground"], entry.ground)) {
            std::string names;
            for (Data::TileMapColor style : EnumValues<Data::TileMapColor>::values)
                names += (names.empty() ? "\"" : ", \"") + Data::ToString(style) + "\"";
            problem(path + ".ground",
                    "expects one of " + names + ", found " + group["ground"].dump());
        }
        const json& names = group["levels"];
        if (names.empty()) problem(path + ".levels", "lists no level");
        for (std::size_t l = 0; l < names.size(); ++l) {
            const std::string at = path + ".levels[" + std::to_string(l) + "]";
            // The type is tested first because get<std::string>() throws on anything but a string.
            // A bad entry is left out and the rest of the group is still read.
            if (!names[l].is_string() || !IsLevelName(names[l].get<std::string>())) {
                problem(at, "expects a level name of letters, digits, '-' and '_', found " +
                                names[l].dump());
                continue;
            }
            const std::string name = names[l].get<std::string>();
            // The entry is made before the file is read and stays null if that fails, so a broken
            // level listed twice is read and reported once. A good one is shared by each place
            // that lists it.
            auto [it, fresh] = read.try_emplace(name);
            if (fresh) it->second = ReadChecked(folder / (name + kLevelExtension), problems);
            if (it->second) entry.levels.push_back(it->second);
        }
        // The group is kept even when none of its levels could be read.
        catalogue.groups_.push_back(std::move(entry));
    }
    // Covers an empty list of groups, which no check above reports; with other problems noted,
    // this one would add nothing.
    if (catalogue.LevelCount() == 0 && problems.empty()) problem("groups", "lists no level");
    return catalogue;
}

// Unlike Parse, this applies neither LevelRules nor the level name check, so the problems added
// are those of listing and reading.
std::vector<std::shared_ptr<LevelData>> LevelCatalogue::LoadAll(
    const std::filesystem::path& folder, std::vector<LevelProblem>& problems) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty listing instead of an
    // exception, and is reported after the loop.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::filesystem::path& path = entry.path();
        if (entry.is_regular_file() && path.extension() == kLevelExtension &&
            path.filename() != kFileName)
            files.push_back(path);
    }
    if (ec) problems.push_back({folder.string(), "", "cannot be listed: " + ec.message()});
    // Directory order is unspecified, so sorting makes the result repeatable. Names compare as
    // text: "level10" comes before "level2".
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.stem().string() < b.stem().string(); });

    std::vector<std::shared_ptr<LevelData>> levels;
    for (const auto& path : files) {
        if (auto level = LevelReader::ReadFile(path, problems)) levels.push_back(std::move(level));
    }
    return levels;
}

// Counts places, not distinct levels: one level listed in two groups counts twice.
int LevelCatalogue::LevelCount() const {
    int count = 0;
    for (const LevelGroup& group : groups_) count += static_cast<int>(group.levels.size());
    return count;
}

std::string LevelCatalogue::Report() const {
    if (Ok()) {
        return "the level catalogue in " + folder_.string() + " holds " +
               std::to_string(LevelCount()) + " levels in " + std::to_string(groups_.size()) +
               " groups, all valid";
    }
    // A heading with the count, then one indented line for each problem in the order they were
    // found.
    std::string text = "the level catalogue in " + folder_.string() + " has " +
                       std::to_string(problems_.size()) +
                       (problems_.size() == 1 ? " problem:" : " problems:");
    for (const LevelProblem& problem : problems_) text += "\n  " + problem.ToString();
    return text;
}
