#pragma once
// The command line of the gridfire program: what it runs and the settings it overrides.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    bool help = false;
    // How long a headless run lasts, in seconds of real time.
    double seconds = 1.0;
    std::optional<uint64_t> seed;
    std::optional<std::string> scene;
    // Settings overrides (dataDir, assetsDir, culture, ...), keyed as in settings.json.
    std::map<std::string, std::string> settings;

    // Fills the options from the arguments; on a bad argument returns false with the message.
    static bool Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error);
    static std::string Usage();
};
