#pragma once
// gridfire-sim campaign: the levels played in order on a fresh save per seed, each seed in a
// process of its own, reported per level and seed with a summary of the curve.

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/CampaignOptions.h"

class SimCampaign {
public:
    // Runs the command line after "campaign"; returns the exit code.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // What the level lines add up to: runs, clears, skips, tries and seconds.
    static nlohmann::json Summary(const std::vector<nlohmann::json>& lines);
    // The lines as a Markdown table, one row a level, the seeds side by side.
    static std::string Table(const std::vector<nlohmann::json>& lines);
};
