/*
 * Turns the words after "campaign" into options, and options back into words for a worker process.
 * Parse takes one option at a time from the reader and stops at the first bad one with a message
 * in error. WorkerArguments writes the same option names for a single seed, so an option that
 * changes how a level is played has to be handled in both.
 */
#include "app/sim/CampaignOptions.h"

#include "app/sim/SimOptionReader.h"
#include "app/sim/SimSupport.h"
#include "engine/core/NumberText.h"

namespace {

// "1,2,3" -> {1, 2, 3}.
bool ParseSeeds(const std::string& text, std::vector<uint64_t>& seeds) {
    // Drops what the list held, so seeds that are given replace the default seed 1 and are not
    // added to it.
    seeds.clear();
    std::size_t start = 0;
    // The end counts as a start too, so the empty piece after the comma in "1," goes to
    // ParseNumber and is not silently dropped.
    while (start <= text.size()) {
        // After the last comma find() gives npos, and min() turns that into the text's length. For
        // "1,2" the pieces end at 1 and 3, start moves to 2 and then 4, and the loop is over.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        uint64_t seed = 0;
        if (!sim::ParseNumber(text.substr(start, comma - start), seed)) return false;
        seeds.push_back(seed);
        start = comma + 1;
    }
    return !seeds.empty();
}

}  // namespace

bool CampaignOptions::Parse(const std::vector<std::string>& args, CampaignOptions& out,
                            std::string& error) {
    sim::OptionReader read(args, error);
    while (read.Next()) {
        const std::string& arg = read.Name();
        if (arg == "--from") {
            if (!read.Whole(1, out.from)) return false;
        } else if (arg == "--to") {
            if (!read.Whole(1, out.to)) return false;
        } else if (arg == "--jobs") {
            if (!read.Whole(1, out.jobs)) return false;
        } else if (arg == "--max-tries") {
            if (!read.Whole(1, out.maxTries)) return false;
        } else if (arg == "--seeds") {
            std::string text;
            if (!read.Text(text)) return false;
            if (!ParseSeeds(text, out.seeds)) {
                error = "--seeds takes whole numbers like 1,2,3, found \"" + text + "\"";
                return false;
            }
        } else if (arg == "--spend") {
            std::string text;
            if (!read.Text(text)) return false;
            const std::optional<MenuChores::Spending> spend = MenuChores::ParseSpending(text);
            if (!spend) {
                error = "--spend is balanced, damage, none or taught, found \"" + text + "\"";
                return false;
            }
            out.spend = *spend;
        } else if (arg == "--player") {
            // The name is kept next to the pace it stands for, because WorkerArguments hands on
            // the name.
            if (!read.Text(out.player)) return false;
            const std::optional<PlayerPace> pace = PlayerPace::Named(out.player);
            if (!pace) {
                error = "--player is expert or human, found \"" + out.player + "\"";
                return false;
            }
            out.pace = *pace;
        } else if (arg == "--no-continue") {
            out.noContinue = true;
        } else if (arg == "--max-seconds") {
            if (!read.Seconds(out.maxSeconds)) return false;
        } else if (arg == "--plot") {
            std::string text;
            if (!read.Text(text)) return false;
            out.plot = text;
        } else if (arg == "--json") {
            out.json = true;
        } else {
            return read.Refuse("campaign");
        }
    }
    // Checked after the loop, since --from and --to may come in either order. A `to` of 0 means
    // the last level and is not compared.
    if (out.to != 0 && out.to < out.from) {
        error =
            "--to " + std::to_string(out.to) + " comes before --from " + std::to_string(out.from);
        return false;
    }
    return true;
}

std::vector<std::string> CampaignOptions::WorkerArguments(uint64_t seed) const {
    // Always asks for --json, whatever this process prints itself. --jobs and --plot are left out,
    // so the worker keeps the defaults for them: one job and no picture.
    std::vector<std::string> args = {"campaign",
                                     "--from",
                                     std::to_string(from),
                                     "--seeds",
                                     std::to_string(seed),
                                     "--spend",
                                     MenuChores::Name(spend),
                                     "--player",
                                     player,
                                     "--max-tries",
                                     std::to_string(maxTries),
                                     "--max-seconds",
                                     engine::ShortestText(maxSeconds),
                                     "--json"};
    if (noContinue) args.push_back("--no-continue");
    // 0 is the default and stands for the last level, so leaving --to out tells the worker the
    // same.
    if (to != 0) {
        args.push_back("--to");
        args.push_back(std::to_string(to));
    }
    return args;
}
