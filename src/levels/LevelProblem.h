#pragma once
// One fault found in the level files: which file, where in it, and what is wrong.

#include <string>

struct LevelProblem {
    // The file's name inside the levels folder.
    std::string file;
    // The field's path inside the file ("Waves[2].SpawnPoints[0]"); empty for the whole file.
    std::string field;
    std::string message;

    std::string ToString() const {
        return file + ": " + (field.empty() ? "" : field + ": ") + message;
    }
};
