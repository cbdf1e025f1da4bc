/*
 * Holds the table that ties each target's name to its function, and the two helpers the targets
 * share: a scratch folder made on first use and the abort that reports a broken invariant. A
 * lookup by name walks the same table, so a target missing from it cannot be found.
 */
#include "FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

const std::vector<FuzzTarget>& FuzzTarget::All() {
    static const std::vector<FuzzTarget> targets = {
        {"level", FuzzLevelFile},   {"catalogue", FuzzCatalogue}, {"save", FuzzSaveFile},
        {"settings", FuzzSettings}, {"prefs", FuzzPrefs},         {"input", FuzzInputScript},
        {"record", FuzzRunRecord},  {"cmdline", FuzzCommandLine}, {"watch", FuzzLevelWatch},
    };
    return targets;
}

const FuzzTarget* FuzzTarget::Find(std::string_view name) {
    for (const FuzzTarget& target : All()) {
        // The pointer leads into the static table and stays valid until the program's statics are
        // destroyed; an unknown name gives null.
        if (target.name == name) return &target;
    }
    return nullptr;
}

const std::filesystem::path& FuzzScratch() {
    // Never destroyed, so that it is still there for the removal at exit.
    static const std::filesystem::path* folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gridfire-fuzz-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the string itself, so afterwards `pattern` holds the real
        // folder name.
        if (mkdtemp(pattern.data()) == nullptr) FuzzFault("no scratch folder");
        return new std::filesystem::path(pattern);
    }();
    // A static initialiser runs once, so the removal is registered once however often the folder
    // is asked for.
    static const bool removedAtExit = std::atexit([] {
                                          std::error_code ec;
                                          std::filesystem::remove_all(*folder, ec);
                                      }) == 0;
    (void)removedAtExit;
    return *folder;
}

void FuzzFault(std::string_view what) {
    std::fprintf(stderr, "fuzz fault: %.*s\n", static_cast<int>(what.size()), what.data());
    // abort skips the atexit handlers, so after a fault the scratch folder stays on disk.
    std::abort();
}
