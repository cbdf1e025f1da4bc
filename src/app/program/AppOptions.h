#pragma once
// The command line of the gridfire program: what it runs, how long, what it records, and the
// settings it overrides.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    bool help = false;
    bool demo = false;
    bool version = false;
    // Reload the level files when one changes, at the next idle.
    bool watch = false;
    // The game's information lines on the terminal too, not only its errors.
    bool verbose = false;
    // Print the frame statistics as one JSON line at exit; draw every headless frame.
    bool stats = false;
    bool drawAll = false;
    // Every frame advances by the headless frame's time, whatever the clock says.
    bool fixedStep = false;
    // A run stops after this many frames or seconds of real time (whichever comes first).
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::optional<uint64_t> seed;
    std::optional<std::string> scene;
    // A PNG of the last frame; and PNGs every so many seconds of real time into a folder.
    std::optional<std::string> screenshot;
    std::optional<double> screenshotEvery;
    std::optional<std::string> screenshotDir;
    std::optional<std::string> inputFile;
    // A record of the run that --input replays exactly (docs/input.md).
    std::optional<std::string> recordFile;
    std::optional<std::string> settingsFile;
    std::optional<std::string> stateJson;
    // Written once the game takes input, with the id of its window (ReadyReport).
    std::optional<std::string> readyFile;
    // The level as the player sees it (1 is the first); starts in the game scene on it.
    std::optional<int> level;
    // Settings overrides (dataDir, assetsDir, culture, ...), keyed as in settings.json.
    std::map<std::string, std::string> settings;

    // Fills the options from the arguments; on a bad argument returns false with the message.
    static bool Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error);
    static std::string Usage();
};
