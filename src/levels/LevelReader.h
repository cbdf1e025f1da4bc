#pragma once
// Reads one level file into a LevelData, reporting every field of a wrong type or name with its
// path. Geometry and content rules are LevelRules' job.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "levels/LevelData.h"
#include "levels/LevelProblem.h"

class LevelReader {
public:
    // Far above any level's size; a larger file is refused before it is read.
    static constexpr size_t kMaxFileSize = 1024 * 1024;

    // The level named `name` from its JSON text; `file` names it in problems. Null when the text
    // is not a JSON object; otherwise a level whose faulty fields keep their defaults.
    static std::shared_ptr<LevelData> Parse(std::string_view text, const std::string& name,
                                            const std::string& file,
                                            std::vector<LevelProblem>& problems);
    // The file at `path`, named after its stem. Null (with a problem) when it cannot be read.
    static std::shared_ptr<LevelData> ReadFile(const std::filesystem::path& path,
                                               std::vector<LevelProblem>& problems);
};
