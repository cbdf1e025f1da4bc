#pragma once
// The options of gridfire-sim campaign: which levels, which seeds, who plays and how they spend,
// whether hearts buy continues, how many losses before a SKIP is taken, and what is printed.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/bots/PlayerPace.h"
#include "app/sim/MenuChores.h"

struct CampaignOptions {
    // Level numbers as the player sees them; 0 for `to` is the last level of the catalogue.
    int from = 1;
    int to = 0;
    std::vector<uint64_t> seeds{1};
    int jobs = 1;
    MenuChores::Spending spend = MenuChores::Spending::Balanced;
    // Who plays: "expert" (instant and exact) or "human" (PlayerPace::Human).
    std::string player = "expert";
    PlayerPace pace = PlayerPace::Expert();
    // A lost try is lost: no heart buys a continue.
    bool noContinue = false;
    // Losses of a level after which the player takes SKIP when it is offered.
    int maxTries = 3;
    // Game seconds after which a try counts as stuck and is given up.
    double maxSeconds = 1200;
    // One JSON line per level and seed and a JSON summary, instead of a table.
    bool json = false;
    // A PNG of tries and game seconds per level.
    std::optional<std::filesystem::path> plot;

    // Fills the options from the arguments after "campaign"; false with the message on a bad one.
    static bool Parse(const std::vector<std::string>& args, CampaignOptions& out,
                      std::string& error);
    // The arguments that make a worker process play one seed of these options.
    std::vector<std::string> WorkerArguments(uint64_t seed) const;
};
