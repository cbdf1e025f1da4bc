#pragma once
// What a run ended in, for checks from outside: the loaded scenes, the game's state and start
// type, the level's result and the saved progress, as one JSON object.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

class StateReport {
public:
    static nlohmann::json Collect(engine::Engine& engine);
    // False, with `error` set, when the file cannot be written.
    static bool Write(engine::Engine& engine, const std::filesystem::path& file,
                      std::string& error);
};
