#pragma once
// One analytics report as it leaves the facade: when, which event, and its fields.

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

struct AnalyticsReport {
    std::chrono::system_clock::time_point time;
    std::string event;  // "gameStarted", "gameFinished"
    nlohmann::json fields = nlohmann::json::object();
};

}  // namespace engine
