/*
 * Reads the arguments of the campaign command into a CampaignOptions, and writes such options back
 * out as the arguments of a run with a single seed. Parse walks the list once, its helpers moving
 * the loop's index past each value, and compares --from with --to at the end. WorkerArguments
 * mirrors Parse, so a change to an option's name or text form has to be made in both.
 */
#include "app/CampaignOptions.h"

#include "app/SimSupport.h"
#include "engine/core/ShortestText.h"

namespace {

// "1,2,3" -> {1, 2, 3}.
bool ParseSeeds(const std::string& text, std::vector<uint64_t>& seeds) {
    // Starts from nothing, so the list replaces the seeds already in the field instead of adding
    // to them.
    seeds.clear();
    std::size_t start = 0;
    // The bound is <= so that a trailing comma gives one last empty piece to ParseNumber instead
    // of being passed over. For "1,2" (size 3) the pieces end at 1 and, through the min, at 3, so
    // start goes 0, 2, 4 and the loop ends.
    while (start <= text.size()) {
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
    // Leaves i on the value it returns, so the loop's own ++i goes on to the next option. The
    // pointer is into args; null means that error is already set.
    auto value = [&](std::size_t& i) -> const std::string* {
        if (i + 1 >= args.size()) {
            error = args[i] + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    auto whole = [&](std::size_t& i, int least, int& field) {
        // Bound before value() moves i, so the message below names the option and not its value.
        const std::string& name = args[i];
        const std::string* text = value(i);
        if (text == nullptr) return false;
        if (!sim::ParseNumber(*text, field) || field < least) {
            error = name + " takes a whole number from " + std::to_string(least) + ", found \"" +
                    *text + "\"";
            return false;
        }
        return true;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--from") {
            if (!whole(i, 1, out.from)) return false;
        } else if (arg == "--to") {
            if (!whole(i, 1, out.to)) return false;
        } else if (arg == "--jobs") {
            if (!whole(i, 1, out.jobs)) return false;
        } else if (arg == "--max-tries") {
            if (!whole(i, 1, out.maxTries)) return false;
        } else if (arg == "--seeds") {
            const std::string* text = value(i);
            if (text == nullptr) return false;
            if (!ParseSeeds(*text, out.seeds)) {
                error = "--seeds takes whole numbers like 1,2,3, found \"" + *text + "\"";
                return false;
            }
        } else if (arg == "--spend") {
            const std::string* text = value(i);
            if (text == nullptr) return false;
            const std::optional<MenuChores::Spending> spend = MenuChores::ParseSpending(*text);
            if (!spend) {
                error = "--spend is balanced, cheapest or none, found \"" + *text + "\"";
                return false;
            }
            out.spend = *spend;
        } else if (arg == "--max-seconds") {
            const std::string* text = value(i);
            if (text == nullptr) return false;
            // Written as !(x > 0) so that a NaN is refused as well; x <= 0 would let it through.
            if (!sim::ParseNumber(*text, out.maxSeconds) || !(out.maxSeconds > 0)) {
                error = "--max-seconds takes seconds above 0, found \"" + *text + "\"";
                return false;
            }
        } else if (arg == "--plot") {
            const std::string* text = value(i);
            if (text == nullptr) return false;
            out.plot = *text;
        } else if (arg == "--json") {
            out.json = true;
        } else {
            error = "campaign does not take \"" + arg + "\"";
            return false;
        }
    }
    // Checked after the loop because the two options may come in either order. A to of 0 means no
    // --to was given, which cannot be typed since --to starts at 1. Equal ends pass.
    if (out.to != 0 && out.to < out.from) {
        error =
            "--to " + std::to_string(out.to) + " comes before --from " + std::to_string(out.from);
        return false;
    }
    return true;
}

std::vector<std::string> CampaignOptions::WorkerArguments(uint64_t seed) const {
    // Parse would refuse the leading "campaign" as an unknown option, so it has to be taken off
    // before the rest is parsed. --jobs and --plot are not handed on.
    std::vector<std::string> args = {"campaign",
                                     "--from",
                                     std::to_string(from),
                                     "--seeds",
                                     std::to_string(seed),
                                     "--spend",
                                     MenuChores::Name(spend),
                                     "--max-tries",
                                     std::to_string(maxTries),
                                     "--max-seconds",
                                     engine::ShortestText(maxSeconds),
                                     "--json"};
    // Parse refuses "--to 0", so an unset end is handed on by leaving the option out.
    if (to != 0) {
        args.push_back("--to");
        args.push_back(std::to_string(to));
    }
    return args;
}
