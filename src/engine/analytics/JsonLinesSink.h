#pragma once
// The default analytics sink: appends one JSON object a line (UTC time, event, fields) to a file
// on the device. Nothing is ever sent over a network.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/analytics/AnalyticsSink.h"

namespace engine {

class JsonLinesSink : public AnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit JsonLinesSink(std::filesystem::path file);
    // analytics.jsonl in the game's data folder.
    static std::unique_ptr<JsonLinesSink> InDataDir(const std::filesystem::path& dataDir);

    void Write(const AnalyticsReport& report) override;

    // "2026-12-23T14:30:00.123Z"
    static std::string UtcTime(std::chrono::system_clock::time_point time);

    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace engine
