#pragma once
// gridfire-sim play: one level of the real game played headless at full speed by a bot, from
// Idle through a new game to its result and back to Idle, reported as one JSON object.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

struct SimPlayOptions {
    // As the player sees it: 1 is the first level.
    int level = 1;
    std::optional<uint64_t> seed;
    // "greedy" plays; "idle" never swipes.
    std::string bot = "greedy";
    // "none", "expected" (damage and rate at the balance's k for the level, income 0) or D,R,I;
    // without it the saved upgrades stay.
    std::optional<std::string> upgrades;
    bool continueOnLoss = false;
    // Game seconds after which the run counts as stuck.
    double maxSeconds = 900;
    std::optional<std::filesystem::path> dataDir;
    std::optional<double> screenshotEvery;
    std::optional<std::filesystem::path> screenshotDir;
    // One line of JSON instead of an indented object.
    bool json = false;
    // Frame statistics of the play, as gridfire's --stats prints them; every frame drawn
    // offscreen.
    bool stats = false;
    bool drawAll = false;
    // Game seconds the result card stays up before OK, as a player reads it.
    double resultSeconds = 0;
    // Game seconds the run stays on the menu it returns to.
    double menuSeconds = 0;
    // Called once the game scene is in Idle, before play: benchmarks hook their frames here.
    std::function<void(engine::Engine&)> onReady;

    // Fills the options from the arguments after "play"; false with the message on a bad one.
    static bool Parse(const std::vector<std::string>& args, SimPlayOptions& out,
                      std::string& error);
};

class SimPlay {
public:
    // Plays the level; the report's "result" is "Win", "Lose" or "Stuck", or the run failed to
    // start and `error` says why (nullopt). With `stats`, the frame statistics of the play go
    // there.
    static std::optional<nlohmann::json> Run(const SimPlayOptions& options, std::string& error,
                                             nlohmann::json* stats = nullptr);
};
