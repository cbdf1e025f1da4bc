// A level file as the start-up check reads it: the reader, then every rule.

#include <vector>

#include "FuzzTarget.h"
#include "levels/LevelReader.h"
#include "levels/LevelRules.h"

void FuzzLevelFile(std::string_view input) {
    std::vector<LevelProblem> problems;
    const auto level = LevelReader::Parse(input, "fuzz", "fuzz.json", problems);
    if (!level) {
        if (problems.empty()) FuzzFault("a level refused without a problem");
        return;
    }
    LevelRules::Check(*level, "fuzz.json", problems);
    for (const LevelProblem& problem : problems) {
        if (problem.file != "fuzz.json") FuzzFault("a problem names another file");
    }
}
