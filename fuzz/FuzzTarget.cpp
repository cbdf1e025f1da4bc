/*
 * Holds the table of fuzz targets, built on first use, finds one by exact name or gives null, and
 * turns a reported fault into an abort.
 */
#include "FuzzTarget.h"

#include <cstdio>
#include <cstdlib>

const std::vector<FuzzTarget>& FuzzTarget::All() {
    static const std::vector<FuzzTarget> targets = {
        {"level", FuzzLevelFile},   {"catalogue", FuzzCatalogue}, {"save", FuzzSaveFile},
        {"settings", FuzzSettings}, {"prefs", FuzzPrefs},         {"input", FuzzInputScript},
    };
    return targets;
}

const FuzzTarget* FuzzTarget::Find(std::string_view name) {
    for (const FuzzTarget& target : All()) {
        if (target.name == name) return &target;
    }
    return nullptr;
}

void FuzzFault(std::string_view what) {
    // A string_view need not be null-terminated, so the precision bounds the print.
    std::fprintf(stderr, "fuzz fault: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}
