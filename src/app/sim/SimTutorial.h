#pragma once
// gridfire-sim tutorial: the first launch played headless as a player would, from the start-up
// scene through the tutorial into the game scene's Idle, then quit as the window is closed;
// reported as one JSON object with the scenes passed through and whether a save file exists.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct SimTutorialOptions {
    // Without it the run uses a fresh folder of its own, removed afterwards.
    std::optional<std::filesystem::path> dataDir;
    std::optional<uint64_t> seed;
    // Game seconds after which the run counts as stuck.
    double maxSeconds = 600;
    std::optional<double> screenshotEvery;
    std::optional<std::filesystem::path> screenshotDir;
    bool json = false;

    // Fills the options from the arguments after "tutorial"; false with the message on a bad one.
    static bool Parse(const std::vector<std::string>& args, SimTutorialOptions& out,
                      std::string& error);
};

class SimTutorial {
public:
    // The report once the game scene has reached Idle and the run has quit; nullopt with `error`
    // when the run could not start (a data folder that already holds a save file is not a first
    // launch) or got stuck on the way.
    static std::optional<nlohmann::json> Run(const SimTutorialOptions& options, std::string& error);
};
