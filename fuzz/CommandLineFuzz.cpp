// The gridfire command line, one argument a line, and the settings it makes over the shipped
// settings file: refused with a message, or every setting within its range.

#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "app/program/AppOptions.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Config.h"

#ifndef GRIDFIRE_FUZZ_SETTINGS
#define GRIDFIRE_FUZZ_SETTINGS "assets/config/settings.json"
#endif

namespace {

// The file is read once, on the first call, and the same text serves every later input, so the
// disk stays out of the fuzzing loop. Only the bytes are kept, not the read's status.
const std::string& ShippedSettings() {
    static const std::string text =
        engine::AtomicFile::Read(GRIDFIRE_FUZZ_SETTINGS, engine::Config::kMaxFileSize).bytes;
    return text;
}

}  // namespace

void FuzzCommandLine(std::string_view input) {
    std::vector<std::string> args;
    std::size_t at = 0;
    // The `<=` gives a trailing newline, and an empty input, one last empty argument: "a\n" makes
    // "a" and "". Past 64 arguments the rest of the input is dropped.
    while (at <= input.size() && args.size() < 64) {
        // Without a further newline, find gives npos and min turns it into the input's end; `at`
        // then moves one past the size and the loop stops.
        const std::size_t end = std::min(input.find('\n', at), input.size());
        args.emplace_back(input.substr(at, end - at));
        at = end + 1;
    }
    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(args, options, error)) {
        if (error.empty()) FuzzFault("a command line refused without a message");
        return;
    }
    if (options.level && *options.level < 1) FuzzFault("a level below 1 passed");
    if (options.frames && *options.frames < 0) FuzzFault("a negative frame count passed");
    engine::Config config;
    // The options' own settings go over the shipped text, so the range checks below see values
    // that the command line chose.
    if (!config.LoadText(ShippedSettings(), "settings.json", options.settings)) {
        if (config.Error().empty()) FuzzFault("settings refused without a message");
        return;
    }
    if (config.WindowWidth() < 1 || config.WindowWidth() > 8192 || config.WindowHeight() < 1 ||
        config.WindowHeight() > 8192) {
        FuzzFault("a window size beyond any screen passed");
    }
    if (config.SaveIterations() < 1) FuzzFault("a save without key rounds passed");
    (void)config.Texts();
}
