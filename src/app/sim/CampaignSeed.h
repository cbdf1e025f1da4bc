#pragma once
// One seed of gridfire-sim campaign, in this process: a fresh save played level after level as a
// player plays, with the bot in play and the menu's chores between levels, on a simulated wall
// clock: the game time played, a minute in the menu after each level, and a break after every
// session of a few levels, so the 12-hour gifts open as often as they would for a player who
// plays a few levels at a time, several times a day.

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

    // Seconds of simulated time in the menu between two levels, besides the game time played.
    static constexpr double kSecondsBetweenLevels = 60;
    // A sitting: five levels, about ten minutes, then four hours away from the game; some
    // six sittings a day, 100 levels in three and a half days, each gift taken about every
    // 13 hours.
    static constexpr int kLevelsPerSession = 5;
    static constexpr double kSecondsBetweenSessions = 4 * 3600;
    // The simulated time that passes after the `levelsPlayed`-th level of the run ends,
    // besides its game time.
    static double PauseAfterLevel(int levelsPlayed);
};
