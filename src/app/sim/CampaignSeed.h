#pragma once
// One seed of gridfire-sim campaign, in this process: a fresh save played level after level as a
// player plays, with the bot in play and the menu's chores between levels, on a simulated wall
// clock that moves on by the game time played plus a minute per level.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/sim/CampaignOptions.h"

class CampaignSeed {
public:
    using LineSink = std::function<void(const nlohmann::json&)>;

    // Calls `line` with each level's record as it ends. False with the reason when the run could
    // not start or was stopped.
    static bool Run(const CampaignOptions& options, uint64_t seed, const LineSink& line,
                    std::string& error);

    // Seconds of simulated time between two levels, besides the game time played.
    static constexpr double kSecondsBetweenLevels = 60;
};
