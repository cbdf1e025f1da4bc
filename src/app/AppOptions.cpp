/*
 * Turns the program's arguments into an AppOptions in one left-to-right pass that ends at the
 * first bad argument. Options taken before a failure stay in the result, so it is only meaningful
 * when Parse returns true. Overrides share one map with a single entry per key, so of --data-dir
 * and --set dataDir=... the later one wins.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>

namespace {

bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign and stops at the first character it cannot
    // use, so comparing ptr with end refuses "1.5s". It does read "inf" and "nan", which isfinite
    // then turns away.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool ParseSeed(const std::string& text, uint64_t& out) {
    const char* end = text.data() + text.size();
    // With an unsigned target from_chars refuses "-1" instead of wrapping it, and a number too big
    // for 64 bits comes back as an error.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string AppOptions::Usage() {
    return "usage: gridfire [options]\n"
           "  --headless            run without a window\n"
           "  --seconds S           length of a headless run (default 1)\n"
           "  --seed N              random seed (default: drawn and logged)\n"
           "  --scene NAME          start in this scene instead of the start-up scene\n"
           "  --data-dir DIR        where the save file and settings of this device live\n"
           "  --assets-dir DIR      where the game's assets are\n"
           "  --set KEY=VALUE       override any setting of settings.json\n"
           "  --help                this text\n";
}

bool AppOptions::Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument whatever it looks like: "--scene --headless" asks for a scene
        // named "--headless".
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a bad argument after --help still makes the call fail.
            out.help = true;
        } else if (arg == "--seconds") {
            if (!value(text)) return false;
            if (!ParseNumber(text, out.seconds) || out.seconds < 0) {
                error = "--seconds needs a number of seconds, not \"" + text + "\"";
                return false;
            }
        } else if (arg == "--seed") {
            if (!value(text)) return false;
            uint64_t seed = 0;
            if (!ParseSeed(text, seed)) {
                error = "--seed needs a whole number, not \"" + text + "\"";
                return false;
            }
            out.seed = seed;
        } else if (arg == "--scene") {
            if (!value(text)) return false;
            out.scene = text;
        } else if (arg == "--data-dir") {
            if (!value(text)) return false;
            out.settings["dataDir"] = text;
        } else if (arg == "--assets-dir") {
            if (!value(text)) return false;
            out.settings["assetsDir"] = text;
        } else if (arg == "--set") {
            if (!value(text)) return false;
            const auto eq = text.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--set needs KEY=VALUE, not \"" + text + "\"";
                return false;
            }
            // Only the first '=' splits: "a=b=c" sets a to "b=c", and "culture=" stores an empty
            // value.
            out.settings[text.substr(0, eq)] = text.substr(eq + 1);
        } else {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
    }
    return true;
}
