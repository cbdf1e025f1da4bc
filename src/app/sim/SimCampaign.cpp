/*
 * Plays the campaign for one or more seeds and reports how hard each level was. Run parses the
 * options and gathers one JSON record per level and seed. A single seed is played in this process,
 * several go to worker processes whose printed lines are parsed back into the same records, and
 * both routes end in the one `take` callback. Once the records are in, Summary folds them into
 * totals and Table lays them out by level. Records may arrive in any order: Summary does not
 * depend on it, and Table sorts a copy of its own.
 */
#include "app/sim/SimCampaign.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "app/sim/CampaignBands.h"
#include "app/sim/CampaignPlot.h"
#include "app/sim/CampaignSeed.h"
#include "app/sim/SimTool.h"
#include "app/sim/WorkerProcesses.h"

namespace {

// Returned for arguments that do not parse; a campaign that was started and failed returns 1.
constexpr int kUsageError = 2;

// Works on a copy, so the caller's order survives the sort. An even count averages the two middle
// values: 10, 20, 30, 60 gives 25. No values gives 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// The game seconds of the try that ended the level: the cleared one, or the skipped one.
double LastTrySeconds(const nlohmann::json& line) {
    // Indexing a const json object does not add a missing key, so the record must carry
    // gameSeconds. An empty array reads as 0 seconds.
    const nlohmann::json& seconds = line["gameSeconds"];
    return seconds.empty() ? 0 : seconds.back().get<double>();
}

// snprintf bounds its write to the buffer, so a longer text is cut short. Fixed(12.6, 0) gives
// "13".
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The seed breaks ties, so within a level the seeds stand in ascending order.
bool SortedByLevelThenSeed(const nlohmann::json& a, const nlohmann::json& b) {
    if (a["level"] != b["level"]) return a["level"] < b["level"];
    return a["seed"] < b["seed"];
}

}  // namespace

// An empty list gives zeros and a null firstSkippedLevel.
nlohmann::json SimCampaign::Summary(const std::vector<nlohmann::json>& lines) {
    int cleared = 0, skipped = 0, stuck = 0, maxTries = 0, continues = 0, errors = 0;
    int firstTryWins = 0;
    std::vector<double> levelSeconds;
    double longestTry = 0, longestBoss = 0;
    nlohmann::json firstSkip = nullptr;
    nlohmann::json overTries = nlohmann::json::array();
    std::map<uint64_t, int> errorsBySeed;
    for (const nlohmann::json& line : lines) {
        if (line["won"].get<bool>()) ++cleared;
        if (line["won"].get<bool>() && line["tries"].get<int>() == 1) ++firstTryWins;
        if (line["skipped"].get<bool>()) {
            ++skipped;
            // Seeds can arrive interleaved, so the lowest level is kept, not the first one met:
            // skips at 12, 7 and 9 leave 7.
            if (firstSkip.is_null() || line["level"] < firstSkip) firstSkip = line["level"];
        }
        stuck += line["stuck"].get<int>();
        continues += line["continues"].get<int>();
        maxTries = std::max(maxTries, line["tries"].get<int>());
        // Only cleared levels enter the median; the longest times below take in lost and skipped
        // tries too.
        if (line["won"].get<bool>()) levelSeconds.push_back(LastTrySeconds(line));
        for (const auto& seconds : line["gameSeconds"])
            longestTry = std::max(longestTry, seconds.get<double>());
        for (const auto& seconds : line["bossSeconds"])
            longestBoss = std::max(longestBoss, seconds.get<double>());
        // The error count runs on through a seed's levels.
        const uint64_t seed = line["seed"].get<uint64_t>();
        // For one seed, counts of 1, 1 and 3 mean three errors in all, so the highest is kept;
        // adding them would give 5. A seed met for the first time starts at 0.
        errorsBySeed[seed] = std::max(errorsBySeed[seed], line["errors"].get<int>());
    }
    for (const auto& [seed, count] : errorsBySeed) errors += count;
    return {{"summary", true},
            {"runs", lines.size()},
            {"cleared", cleared},
            {"firstTryWins", firstTryWins},
            {"skipped", skipped},
            {"firstSkippedLevel", firstSkip},
            {"stuckTries", stuck},
            {"continues", continues},
            {"maxTries", maxTries},
            {"medianLevelSeconds", Median(levelSeconds)},
            {"longestTrySeconds", longestTry},
            {"longestBossSeconds", longestBoss},
            {"errors", errors}};
}

std::string SimCampaign::Table(const std::vector<nlohmann::json>& unsorted) {
    std::vector<nlohmann::json> lines = unsorted;
    std::sort(lines.begin(), lines.end(), SortedByLevelThenSeed);
    std::string text =
        "| level | name | tries | seconds | boss seconds | damage / rate / income |\n"
        "|---:|---|---|---|---|---|\n";
    // Each pass handles the run of records from i up to end that share a level, and writes one row
    // for it. The run holds at least record i itself, so the loop moves forward.
    for (std::size_t i = 0; i < lines.size();) {
        std::size_t end = i;
        while (end < lines.size() && lines[end]["level"] == lines[i]["level"]) ++end;
        std::string tries, seconds, boss, upgrades;
        for (std::size_t j = i; j < end; ++j) {
            const nlohmann::json& line = lines[j];
            const char* sep = j == i ? "" : " / ";
            tries += sep + std::to_string(line["tries"].get<int>()) +
                     (line["skipped"].get<bool>() ? " skip" : "");
            seconds += sep + Fixed(LastTrySeconds(line), 0);
            const nlohmann::json& bossList = line["bossSeconds"];
            const double bossLast = bossList.empty() ? 0 : bossList.back().get<double>();
            // A missing or zero boss time shows as a dash, so the cell still has one entry per
            // seed, in the same order as the tries and seconds cells.
            boss +=
                bossLast > 0 ? sep + Fixed(bossLast, 0) : std::string(j == i ? "" : " / ") + "-";
            // The upgrade cell shows only the lowest seed's levels, while the other cells list
            // each seed.
            if (j == i) {
                upgrades = std::to_string(line["damage"].get<int>()) + " / " +
                           std::to_string(line["rate"].get<int>()) + " / " +
                           std::to_string(line["income"].get<int>());
            }
        }
        text += "| " + std::to_string(lines[i]["level"].get<int>()) + " | " +
                lines[i]["name"].get<std::string>() + " | " + tries + " | " + seconds + " | " +
                boss + " | " + upgrades + " |\n";
        i = end;
    }
    return text;
}

int SimCampaign::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CampaignOptions options;
    std::string error;
    if (!CampaignOptions::Parse(args, options, error)) {
        err << "gridfire-sim: " << error << "\n" << SimTool::Usage();
        return kUsageError;
    }
    std::vector<nlohmann::json> lines;
    // Flushing hands each record to a reader on a pipe as it comes. In JSON mode the records taken
    // before a failure are therefore already printed, without a summary after them.
    auto take = [&](const nlohmann::json& line) {
        lines.push_back(line);
        if (options.json) out << line.dump() << "\n" << std::flush;
    };

    if (options.seeds.size() == 1) {
        if (!CampaignSeed::Run(options, options.seeds[0], take, error)) {
            err << "gridfire-sim: " << error << "\n";
            return 1;
        }
    } else {
        std::vector<std::vector<std::string>> workers;
        // One argument list per seed, in the order of options.seeds; the status loop below relies
        // on that to name the seed that failed.
        for (uint64_t seed : options.seeds) workers.push_back(options.WorkerArguments(seed));
        bool garbled = false;
        const std::vector<int> statuses = WorkerProcesses::Run(
            workers, options.jobs,
            [&](std::size_t, const std::string& text) {
                // With exceptions turned off, text that is not JSON comes back as a discarded
                // value, so a bad line sets the flag and the other workers' lines are still taken.
                const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
                if (line.is_discarded() || !line.is_object()) {
                    garbled = true;
                    return;
                }
                // A worker's own summary covers just its seed and is dropped; the one built below
                // covers all of them.
                if (!line.contains("summary")) take(line);
            },
            error);
        // Checked before the garbled flag, so a worker that failed and also left a broken line is
        // reported by its seed.
        for (std::size_t i = 0; i < statuses.size(); ++i) {
            if (statuses[i] != 0) {
                err << "gridfire-sim: the campaign of seed " << options.seeds[i]
                    << (error.empty() ? " failed" : " failed: " + error) << "\n";
                return 1;
            }
        }
        if (garbled) {
            err << "gridfire-sim: a worker printed a line that is not a level's record\n";
            return 1;
        }
    }

    const nlohmann::json summary = Summary(lines);
    if (options.json) {
        out << summary.dump() << "\n";
    } else {
        out << CampaignBands::Table(lines) << "\n"
            << CampaignBands::Economy(lines) << "\n"
            << CampaignBands::IncomePayback(lines) << "\n"
            << CampaignBands::Goals(lines) << "\n"
            << Table(lines) << "\n"
            << summary.dump(2) << "\n";
    }
    if (options.plot) {
        // The tables have been written by now, so the list itself can be sorted for the plot.
        std::sort(lines.begin(), lines.end(), SortedByLevelThenSeed);
        if (!CampaignPlot::Draw(lines, *options.plot, error)) {
            err << "gridfire-sim: " << error << "\n";
            return 1;
        }
    }
    return 0;
}
