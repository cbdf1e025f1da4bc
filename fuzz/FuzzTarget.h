#pragma once
// One libFuzzer target of the files and texts the game reads from outside: its name (the folder
// of its seeds and crashes) and the call that takes one input. A call returns only when the input
// was handled as the game handles bad input; a fault aborts.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

struct FuzzTarget {
    std::string_view name;
    void (*run)(std::string_view input);

    // Every target, for the fuzzing mains and the crash-corpus replay.
    static const std::vector<FuzzTarget>& All();
    static const FuzzTarget* Find(std::string_view name);
};

// The targets, one file each.
void FuzzLevelFile(std::string_view input);
void FuzzCatalogue(std::string_view input);
void FuzzSaveFile(std::string_view input);
void FuzzSettings(std::string_view input);
void FuzzPrefs(std::string_view input);
void FuzzInputScript(std::string_view input);
void FuzzRunRecord(std::string_view input);
void FuzzCommandLine(std::string_view input);
void FuzzLevelWatch(std::string_view input);

// A folder of this process's own for the files a target writes, removed when it exits.
const std::filesystem::path& FuzzScratch();

// Aborts with the text when an invariant of a target does not hold.
[[noreturn]] void FuzzFault(std::string_view what);
