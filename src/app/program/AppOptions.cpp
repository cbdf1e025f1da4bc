/*
 * Turns the program's arguments into an AppOptions and holds the help text. Parse walks the
 * arguments once, left to right, matching each against the option names; an option that takes a
 * value pulls the next argument through small lambdas that move the loop's own index on. The first
 * bad argument ends the walk with a message, and whatever was stored before it stays in the
 * result. Options are checked one by one, so pairs that exclude each other are left to the caller.
 * Several options write into one settings map, where the last value given for a key wins.
 */
#include "app/program/AppOptions.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/NumberText.h"
#include "progress/ProgressLimits.h"

namespace {

// The whole text must be a number: for "2.5s" reading stops at the "s", ptr differs from end and
// the text is refused. Infinity and NaN are refused too; a NaN would otherwise pass the caller's
// parsed < 0 test, since comparing with it is false.
bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = engine::FromChars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// The type of out sets the range: a number that does not fit it comes back as an error in ec.
// "3.5" fails because reading stops at the point, before the end.
template <class Int>
bool ParseWhole(const std::string& text, Int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = engine::FromChars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// Adjacent literals join into one string, so only a written \n ends a printed line; a long line is
// split in the source without one. An option added to Parse has to be added here by hand.
std::string AppOptions::Usage() {
    return "usage: gridfire [options]\n"
           "  --headless               run without a window (drawing goes to an offscreen "
           "surface)\n"
           "  --frames N               stop after N frames\n"
           "  --seconds S              stop after S seconds of real time\n"
           "  --screenshot FILE        write a PNG of the last frame\n"
           "  --screenshot-every S DIR write a PNG every S seconds of real time into DIR\n"
           "  --input FILE             play a scripted input file or replay a run record\n"
           "                           (docs/input.md)\n"
           "  --record FILE            write a record of the run, for --input to replay\n"
           "  --demo                   show the engine demo scene\n"
           "  --scene NAME             start in this scene instead of the start-up scene\n"
           "  --level N                start in the game scene on level N (1 is the first)\n"
           "  --state-json FILE        write the state the run ended in as JSON\n"
           "  --ready-file FILE        once the game takes input, write its window's id to FILE\n"
           "  --seed N                 random seed (default: drawn and logged)\n"
           "  --data-dir DIR           where this device's save file and settings live\n"
           "  --settings FILE          read the settings from FILE instead of the shipped ones\n"
           "  --assets-dir DIR         where the game's assets are\n"
           "  --set KEY=VALUE          override any setting of the settings file\n"
           "  --watch                  reload the level files when one changes, at the next "
           "idle\n"
           "  --version                print the version\n"
           "  --verbose                show the game's information lines, not only its errors\n"
           "  --stats                  print the frame statistics as one JSON line at exit\n"
           "  --draw-all               draw every headless frame (else only those saved)\n"
           "  --fixed-step             advance each frame by 1/60 s, as headless runs do, so\n"
           "                           a window plays a script as they do\n"
           "  --help                   this text\n";
}

// The arguments must come without the program's name, since the first one is already read as an
// option. Fields are only set, never reset, so out should arrive with its defaults.
bool AppOptions::Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as it stands, even one that starts with dashes, and steps i past
        // it so the loop does not read it as an option. arg stays bound to the option's own
        // element, so messages still name the option.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        // Zero passes here; an option that cannot use it has to check for itself. The field is set
        // only once the number is accepted.
        auto seconds = [&](std::optional<double>& into) {
            std::string text;
            if (!value(text)) return false;
            double parsed = 0;
            if (!ParseNumber(text, parsed) || parsed < 0) {
                error = arg + " needs a number of seconds, not \"" + text + "\"";
                return false;
            }
            into = parsed;
            return true;
        };
        auto path = [&](std::optional<std::string>& into) {
            std::string text;
            if (!value(text)) return false;
            if (text.empty()) {
                error = arg + " needs a file name";
                return false;
            }
            into = text;
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--demo") {
            out.demo = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--watch") {
            out.watch = true;
        } else if (arg == "--record") {
            if (!path(out.recordFile)) return false;
        } else if (arg == "--verbose") {
            out.verbose = true;
        } else if (arg == "--stats") {
            out.stats = true;
        } else if (arg == "--draw-all") {
            out.drawAll = true;
        } else if (arg == "--fixed-step") {
            out.fixedStep = true;
        } else if (arg == "--seconds") {
            if (!seconds(out.seconds)) return false;
        } else if (arg == "--frames") {
            if (!value(text)) return false;
            int64_t frames = 0;
            // The type is signed so that -5 parses and is then refused by the range test. 0 is
            // allowed, and the run then ends before its first frame.
            if (!ParseWhole(text, frames) || frames < 0) {
                error = "--frames needs a whole number of frames, not \"" + text + "\"";
                return false;
            }
            out.frames = frames;
        } else if (arg == "--seed") {
            if (!value(text)) return false;
            uint64_t seed = 0;
            if (!ParseWhole(text, seed)) {
                error = "--seed needs a whole number, not \"" + text + "\"";
                return false;
            }
            out.seed = seed;
        } else if (arg == "--screenshot") {
            if (!path(out.screenshot)) return false;
        } else if (arg == "--screenshot-every") {
            if (!seconds(out.screenshotEvery)) return false;
            // Each picture is due this long after the one before, so a step of zero would make one
            // due on every frame.
            if (*out.screenshotEvery <= 0) {
                error = "--screenshot-every needs a positive number of seconds";
                return false;
            }
            // The option takes two values, the interval and then the folder. Requiring both here
            // lets AppRunner read screenshotDir unchecked whenever screenshotEvery is set.
            if (!path(out.screenshotDir)) return false;
        } else if (arg == "--input") {
            if (!path(out.inputFile)) return false;
            std::error_code ec;
            // With an error code the test does not throw: a missing file simply is no folder and
            // passes, to be reported when the run reads it.
            if (std::filesystem::is_directory(*out.inputFile, ec)) {
                error = "--input needs a script file, and " + *out.inputFile + " is a folder";
                return false;
            }
        } else if (arg == "--state-json") {
            if (!path(out.stateJson)) return false;
        } else if (arg == "--ready-file") {
            if (!path(out.readyFile)) return false;
        } else if (arg == "--level") {
            if (!value(text)) return false;
            int level = 0;
            // Players count from 1 and the index from 0, hence the + 1 on the limit; AppRunner
            // takes the 1 off again when it sets the start level.
            if (!ParseWhole(text, level) || level < 1 ||
                level > ProgressLimits::kMaxLevelIndex + 1) {
                error = "--level needs a level number from 1 to " +
                        std::to_string(ProgressLimits::kMaxLevelIndex + 1) + ", not \"" + text +
                        "\"";
                return false;
            }
            out.level = level;
        } else if (arg == "--settings") {
            if (!path(out.settingsFile)) return false;
        } else if (arg == "--scene") {
            if (!value(text)) return false;
            out.scene = text;
        } else if (arg == "--data-dir") {
            if (!value(text)) return false;
            // An empty folder would quietly mean the player's own one.
            if (text.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
            out.settings["dataDir"] = text;
        } else if (arg == "--assets-dir") {
            if (!value(text)) return false;
            out.settings["assetsDir"] = text;
        } else if (arg == "--set") {
            if (!value(text)) return false;
            // Only the first '=' splits, so a value may hold more of them: "a=b=c" sets a to
            // "b=c".
            const auto eq = text.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--set needs KEY=VALUE, not \"" + text + "\"";
                return false;
            }
            // The same rule as for --data-dir, reached by the other road. For "dataDir=" eq is 7
            // and the size 8, so nothing follows the sign. Other keys may be given an empty value.
            if (text.substr(0, eq) == "dataDir" && eq + 1 == text.size()) {
                error = "--set dataDir= needs a folder";
                return false;
            }
            out.settings[text.substr(0, eq)] = text.substr(eq + 1);
        } else {
            // A bare word with no option before it ends up here as well.
            error = "unknown option \"" + arg + "\"";
            return false;
        }
    }
    return true;
}
