/*
 * Turns a command line into one of the simulator's commands and an exit status. Run wraps both
 * streams and hands over to RunCommand, which takes out --verbose, answers help and version itself
 * and passes the remaining arguments to the command's handler. The handlers here parse first, then
 * do the work, with results on `out` and complaints on `err`. They return 0 for success, 1 for a
 * run that failed or a check that found something, and 2 for bad arguments. A new command needs
 * both a row in kCommands for its usage and a line in RunCommand to start it.
 */
#include "app/sim/SimTool.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/program/AppVersion.h"
#include "app/sim/SimCampaign.h"
#include "app/sim/SimIcon.h"
#include "app/sim/SimPlay.h"
#include "app/sim/SimSounds.h"
#include "app/sim/SimTutorial.h"
#include "content/GameContent.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/PrintableLines.h"
#include "engine/storage/Config.h"
#include "levels/LevelBalance.h"
#include "levels/LevelCatalogue.h"
#include "levels/LevelSimilarity.h"

namespace {

// Kept apart from 1, which a command returns when its arguments were fine but the run failed or a
// check found a problem, so a script can tell the two.
constexpr int kUsageError = 2;

// Takes the text whole or not at all: "7" gives 7, "7x" leaves the end pointer short of the end,
// and "-1" is read but is below 0.
std::optional<int> ParseIndex(const std::string& text) {
    int value = 0;
    const auto result = engine::FromChars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// "0,1,2" -> {0, 1, 2}; empty on any entry that is not a whole number of 0 or more.
std::optional<std::vector<int>> ParseIndices(const std::string& text) {
    // "0,12" has size 4. The first comma is at 1, so the entry is "0" and start becomes 2. No
    // comma follows, so the next entry is "12" up to 4, start becomes 5 and the loop ends.
    std::vector<int> indices;
    std::size_t start = 0;
    // With <= and not <, an empty text or a comma at the end still gives one more pass with an
    // empty entry, which ParseIndex refuses. So "" and "0," are errors, not shorter lists.
    while (start <= text.size()) {
        // find gives npos after the last comma; min turns that into the end of the text, so the
        // last entry needs no case of its own.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::optional<int> index = ParseIndex(text.substr(start, comma - start));
        if (!index) return std::nullopt;
        indices.push_back(*index);
        start = comma + 1;
    }
    return indices;
}

// A run whose progress could not be saved failed, whatever else it did.
int ExitStatus(const nlohmann::json& report, std::ostream& err) {
    // Callers print the report before they ask for the status, so a run with a lost save still
    // shows its results. The key being there at all is the sign of failure, and its value must be
    // a string.
    if (!report.contains("saveFailure")) return 0;
    err << "gridfire-sim: progress was not saved: " << report["saveFailure"].get<std::string>()
        << "\n";
    return 1;
}

// The shipped catalogue's folder, as the game would find it from its settings.
std::optional<std::filesystem::path> ShippedFolder(std::ostream& err) {
    engine::Config config;
    // Loaded without the data folder override that RunSetup adds, since only the place of the
    // levels is wanted here.
    if (!config.Load(engine::Config::DefaultSettingsFile())) {
        err << "gridfire-sim: " << config.Error() << "\n";
        return std::nullopt;
    }
    // Only names the folder. Loading the catalogue and testing Ok() is left to the callers.
    return LevelCatalogue::FolderFor(config);
}

// Without `exact`, 12.34 gives "12.3". The result is a string of its own, as the buffer ends with
// the call.
std::string Decimal(float value, bool exact) {
    if (exact) return engine::ShortestText(value);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// Prints one row per index, in the order given and with repeats kept. An unset `indices` means
// that --index was not used, and only then are the settings and the catalogue read; a list given
// by hand is not compared with the catalogue.
int Balance(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::vector<int>> indices;
    bool exact = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--exact") {
            exact = true;
        } else if (args[i] == "--index" && i + 1 < args.size()) {
            // The increment takes the value along, so args[i] in the message below is the refused
            // list and not the option. An --index at the very end has no value and falls to the
            // last branch.
            indices = ParseIndices(args[++i]);
            if (!indices) {
                err << "gridfire-sim: --index takes level indices like 0,1,2, found \"" << args[i]
                    << "\"\n";
                return kUsageError;
            }
        } else {
            err << "gridfire-sim: balance does not take \"" << args[i] << "\"\n"
                << SimTool::Usage();
            return kUsageError;
        }
    }
    if (!indices) {
        // Every level of the shipped catalogue.
        const std::optional<std::filesystem::path> folder = ShippedFolder(err);
        if (!folder) return 1;
        const LevelCatalogue catalogue = LevelCatalogue::Load(*folder);
        if (!catalogue.Ok()) {
            err << "gridfire-sim: " << catalogue.Report() << "\n";
            return 1;
        }
        // The optional is still unset here and must hold an empty vector before anything is
        // pushed. A catalogue of 3 levels gives 0, 1, 2.
        indices.emplace();
        for (int i = 0; i < catalogue.LevelCount(); ++i) indices->push_back(i);
    }

    char line[160];
    // The column widths 6, 6, 8, 4, 10, 10, 10 are the same as in the rows below; change them
    // together or the table no longer lines up.
    std::snprintf(line, sizeof line, "%6s %6s %8s %4s %10s %10s %10s\n", "index", "level", "budget",
                  "k", "expected", "normalHP", "fastHP");
    out << line;
    for (int index : *indices) {
        const LevelBalance::Expected row = LevelBalance::ExpectedAt(index);
        // The index is widened before 1 is added, so even the largest int, 2147483647, prints as
        // level 2147483648 and does not overflow. The strings from Decimal are temporaries that
        // live until snprintf returns, which is long enough for their c_str().
        std::snprintf(line, sizeof line, "%6d %6lld %8d %4d %10s %10s %10s\n", index,
                      static_cast<long long>(index) + 1, row.coins, row.steps,
                      Decimal(row.level, exact).c_str(), Decimal(row.normalHP, exact).c_str(),
                      Decimal(row.fastHP, exact).c_str());
        out << line;
    }
    return 0;
}

// The folder a levels command reads: its one argument, or the shipped levels. Empty after an
// error, said on `err`, with `status` the exit code.
std::optional<std::filesystem::path> LevelsFolder(const std::vector<std::string>& args,
                                                  const char* command, std::ostream& err,
                                                  int& status) {
    if (args.size() > 1) {
        err << "gridfire-sim: levels " << command << " takes at most one folder\n"
            << SimTool::Usage();
        status = kUsageError;
        return std::nullopt;
    }
    // Taken as it is: a folder that is missing or holds no levels shows up when the caller loads
    // it.
    if (!args.empty()) return std::filesystem::path(args[0]);
    // Set ahead of the call because ShippedFolder returns no code of its own. When it does find
    // the folder the callers go on and leave this value unread.
    status = 1;
    return ShippedFolder(err);
}

// The report goes to `out` whether the levels pass or not, since it is the result asked for; only
// the exit status tells the two apart.
int LevelsCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    int status = 0;
    const std::optional<std::filesystem::path> folder = LevelsFolder(args, "check", err, status);
    if (!folder) return status;
    const LevelCatalogue catalogue = LevelCatalogue::Load(*folder);
    out << catalogue.Report() << "\n";
    return catalogue.Ok() ? 0 : 1;
}

// Compares only a catalogue that passed its own check. Status 1 therefore stands for either a
// broken catalogue or at least one pair found, and the text on `out` says which.
int LevelsSimilar(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    int status = 0;
    const std::optional<std::filesystem::path> folder = LevelsFolder(args, "similar", err, status);
    if (!folder) return status;
    const LevelCatalogue catalogue = LevelCatalogue::Load(*folder);
    if (!catalogue.Ok()) {
        out << catalogue.Report() << "\n";
        return 1;
    }
    const std::vector<LevelSimilarity::Pair> pairs = LevelSimilarity::Find(catalogue);
    if (pairs.empty()) {
        out << "no two of the " << catalogue.LevelCount() << " levels in " << folder->string()
            << " have alike grounds\n";
        return 0;
    }
    out << pairs.size() << (pairs.size() == 1 ? " pair" : " pairs") << " of levels in "
        << folder->string() << " have alike grounds:\n";
    for (const LevelSimilarity::Pair& pair : pairs) out << "  " << pair.ToString() << "\n";
    return 1;
}

// Parse fills the options or gives a message, which is printed with the usage and status 2. A run
// that could not start gives 1. A level that was lost or got stuck still has a report, so it does
// not change the exit status by itself.
int Play(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SimPlayOptions options;
    std::string error;
    if (!SimPlayOptions::Parse(args, options, error)) {
        err << "gridfire-sim: " << error << "\n" << SimTool::Usage();
        return kUsageError;
    }
    nlohmann::json stats;
    // The statistics are asked for by passing a place to put them; a null pointer means none are
    // wanted.
    const std::optional<nlohmann::json> report =
        SimPlay::Run(options, error, options.stats ? &stats : nullptr);
    if (!report) {
        err << "gridfire-sim: " << error << "\n";
        return 1;
    }
    // An indent of -1 makes nlohmann's dump write everything on one line, 2 spreads it out with
    // two spaces a level. The statistics after it are one line in both cases.
    out << report->dump(options.json ? -1 : 2) << "\n";
    if (options.stats) out << stats.dump() << "\n";
    return ExitStatus(*report, err);
}

// Goes the same way as Play, with the same exit codes, but has no statistics to print.
int Tutorial(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SimTutorialOptions options;
    std::string error;
    if (!SimTutorialOptions::Parse(args, options, error)) {
        err << "gridfire-sim: " << error << "\n" << SimTool::Usage();
        return kUsageError;
    }
    const std::optional<nlohmann::json> report = SimTutorial::Run(options, error);
    if (!report) {
        err << "gridfire-sim: " << error << "\n";
        return 1;
    }
    out << report->dump(options.json ? -1 : 2) << "\n";
    return ExitStatus(*report, err);
}

// Each command's usage, as the whole usage lists it and as its own --help prints it.
struct CommandUsage {
    // Compared whole with what RunCommand puts together, so a command of two words has both here,
    // with one space between.
    const char* name;
    // Must begin with exactly two spaces: the full list shows them as its indent, and the usage of
    // a single command skips them.
    const char* text;
};
// The full usage prints the rows in this order.
constexpr CommandUsage kCommands[] = {
    {"balance",
     "  balance [--index 0,1,2,...] [--exact]\n"
     "      the expected player at each level index (default: every shipped level):\n"
     "      coins earned so far, upgrade steps k, damage and rate factor, and the\n"
     "      hit points it destroys while a Normal and a Fast block cross; one decimal\n"
     "      unless --exact\n"},
    {"play",
     "  play [--level N] [--seed S] [--bot greedy|idle] [--upgrades none|expected|D,R,I]\n"
     "       [--continue-on-loss] [--max-seconds S] [--data-dir DIR]\n"
     "       [--screenshot-every S DIR] [--json] [--stats] [--draw-all]\n"
     "      plays level N (1 is the first) headless at full speed with a bot and prints\n"
     "      the run as JSON: result Win, Lose or Stuck, score, blocks destroyed, the\n"
     "      currencies after it, continues, frames, game seconds, wall time, error lines.\n"
     "      --screenshot-every takes seconds of game time; without --data-dir the run\n"
     "      uses a fresh folder of its own; --stats adds a line of frame statistics\n"
     "      of the play, --draw-all draws every frame offscreen\n"},
    {"campaign",
     "  campaign [--from N] [--to M] [--seeds 1,2,3] [--jobs J]\n"
     "           [--player expert|human] [--spend balanced|damage|none|taught]\n"
     "           [--no-continue] [--max-tries T] [--max-seconds S] [--plot FILE] [--json]\n"
     "      plays levels N to M (default: all) in order on a fresh save per seed, each\n"
     "      seed in a process of its own, J at a time: the bot plays (expert: it sees\n"
     "      and acts at once; human: it reacts late, swipes and replans at a person's\n"
     "      pace, misjudges and now and then picks a worse lane), the coins go on\n"
     "      upgrades by the habit (balanced: damage and rate level, income when it is\n"
     "      the cheaper buy and pays back before level 100; damage: all into damage,\n"
     "      then rate with what is left, never income; none; taught: nothing until the\n"
     "      menu's hand shows Upgrades and a BUY, tapped where it points, then\n"
     "      balanced), gems and spare hearts are sold in the Shop (not with none), the\n"
     "      gifts are claimed as they open on a clock that runs with the game time\n"
     "      plus 60 s a level and 4 hours after every fifth (sittings of five), a heart\n"
     "      buys a continue (not with --no-continue), a lost level is played again and\n"
     "      SKIP is taken once T losses (default 3) have made it show. A start past\n"
     "      level 1 begins with the coins the balance expects by then. Prints a table\n"
     "      and a summary, or one JSON line per level and seed (per try: game seconds,\n"
     "      boss seconds, the closest a block came to the line, blocks through,\n"
     "      power-ups taken) and a JSON summary; --plot draws tries, seconds and the\n"
     "      closest approach per level into a PNG. S (default 1200) game seconds make a\n"
     "      try stuck\n"},
    {"tutorial",
     "  tutorial [--data-dir DIR] [--seed S] [--max-seconds S]\n"
     "           [--screenshot-every S DIR] [--json]\n"
     "      plays the first launch headless as a player would: the start-up scene,\n"
     "      the tutorial (pressing the buttons it shows, sliding to the lane the hand\n"
     "      points at) and the game scene up to its Idle, then quits as the window\n"
     "      does; prints the scenes passed through and whether a save file exists.\n"
     "      DIR must hold no save yet; without it the run uses a fresh folder\n"},
    {"sounds",
     "  sounds --out DIR\n"
     "      renders every sound effect and both music loops as the game makes them\n"
     "      and writes each to DIR/NAME.wav (mono, 16-bit, 44.1 kHz), with a line per\n"
     "      file on its length, peak and loudness\n"},
    {"levels check",
     "  levels check [DIR]\n"
     "      checks the level catalogue in DIR (default: the shipped one) as the game\n"
     "      does at start; exits 1 when it finds a problem\n"},
    {"levels similar",
     "  levels similar [DIR]\n"
     "      lists the pairs of levels in DIR (default: the shipped one) that have a\n"
     "      wave on alike ground: the same shape anywhere on the grid, mirrored or\n"
     "      not, or one cell apart; exits 1 when it finds a pair\n"},
    {"icon",
     "  icon --size N FILE\n"
     "      draws the game's icon, the piece on a ground cell, as an N x N PNG\n"},
};

// Declared ahead because SimTool::Run, outside the unnamed namespace, calls it before its body
// comes. The second unnamed namespace below is the same one, so both name one function.
int RunCommand(const std::vector<std::string>& given, std::ostream& out, std::ostream& err);

}  // namespace

// Reports and complaints quote level, settings and record files: they reach the terminal
// printable, whatever the files hold.
int SimTool::Run(const std::vector<std::string>& given, std::ostream& out, std::ostream& err) {
    // The wrappers stand in for the caller's streams during the whole call, so a command writes to
    // the two it is handed and not to the terminal directly.
    engine::PrintableStream printableOut(out);
    engine::PrintableStream printableErr(err);
    return RunCommand(given, printableOut, printableErr);
}

namespace {

int RunCommand(const std::vector<std::string>& given, std::ostream& out, std::ostream& err) {
    // Comes before the arguments are looked at, so whichever command is chosen finds the content
    // in place.
    GameContent::Install();
    // --verbose goes with any command: the game's information lines on the terminal too.
    std::vector<std::string> args;
    bool verbose = false;
    // Taken out wherever it stands, so the commands' own parsers do not meet it: "play --verbose
    // --level 2" reaches Play as "--level 2".
    for (const std::string& arg : given) {
        if (arg == "--verbose")
            verbose = true;
        else
            args.push_back(arg);
    }
    engine::Log::SetTerminalShowsInfo(verbose);
    // No command is an error, so the usage goes to `err` with status 2; asking for help is not, so
    // it goes to `out` with 0. A lone --verbose has left args empty by now and counts as no
    // command.
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        (args.empty() ? err : out) << SimTool::Usage();
        return args.empty() ? kUsageError : 0;
    }
    if (args[0] == "--version") {
        out << "gridfire-sim " << AppVersion::Number() << "\n";
        return 0;
    }
    // What follows the command's name, which is all that a handler gets to see.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // A command's --help answers before anything else is read, whatever else is given.
    const std::string command =
        args[0] == "levels" && !rest.empty() ? "levels " + rest[0] : args[0];
    // "levels check" was joined from two arguments to match its row in kCommands. A name without a
    // row gives no usage here and goes on to the comparisons below.
    if (const std::optional<std::string> usage = SimTool::Usage(command);
        usage && std::any_of(rest.begin(), rest.end(), [](const std::string& arg) {
            return arg == "--help" || arg == "-h";
        })) {
        out << *usage;
        return 0;
    }
    if (args[0] == "balance") return Balance(rest, out, err);
    if (args[0] == "play") return Play(rest, out, err);
    if (args[0] == "campaign") return SimCampaign::Run(rest, out, err);
    if (args[0] == "tutorial") return Tutorial(rest, out, err);
    if (args[0] == "icon") return SimIcon::Run(rest, err);
    if (args[0] == "sounds") return SimSounds::Run(rest, out, err);
    // The word after "levels" is dropped as well, so the handler sees at most the folder.
    if (args[0] == "levels" && !rest.empty() && rest[0] == "check")
        return LevelsCheck({rest.begin() + 1, rest.end()}, out, err);
    if (args[0] == "levels" && !rest.empty() && rest[0] == "similar")
        return LevelsSimilar({rest.begin() + 1, rest.end()}, out, err);
    // Also reached by "levels" with no second word or one that is not known; the message names
    // only the first word.
    err << "gridfire-sim: unknown command \"" << args[0] << "\"\n" << SimTool::Usage();
    return kUsageError;
}

}  // namespace

// Puts the whole usage together from the table. --version has no row there, as RunCommand answers
// it without a handler, so its lines are added by hand.
std::string SimTool::SimTool::Usage() {
    std::string usage =
        "usage: gridfire-sim COMMAND [OPTIONS] [--verbose]\n"
        "  --verbose shows the game's information lines on standard error, not only its\n"
        "  errors\n";
    for (const CommandUsage& command : kCommands) usage += command.text;
    usage += "  --version\n";
    usage += "      prints the version\n";
    return usage;
}

// Gives the usage of one command, or nullopt for a name that is not in the table, which RunCommand
// takes as having no help of its own.
std::optional<std::string> SimTool::Usage(const std::string& command) {
    for (const CommandUsage& known : kCommands) {
        // The + 2 steps over the two spaces of indent, so the text follows the program's name:
        // "usage: gridfire-sim icon --size N FILE".
        if (command == known.name) return std::string("usage: gridfire-sim ") + (known.text + 2);
    }
    return std::nullopt;
}
