#pragma once
// The default analytics sink: appends one JSON object a line (UTC time, event, fields) to a file
// on the device, which never grows past a cap: the full file becomes the one previous file
// (analytics.jsonl.1) and a new one starts. Links are never followed. Nothing is ever sent over
// a network.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/analytics/AnalyticsSink.h"

namespace engine {

class JsonLinesSink : public AnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // About a day of play's reports.
    static constexpr size_t kMaxFileSize = 512 * 1024;

    explicit JsonLinesSink(std::filesystem::path file);
    // analytics.jsonl in the game's data folder.
    static std::unique_ptr<JsonLinesSink> InDataDir(const std::filesystem::path& dataDir);

    void Write(const AnalyticsReport& report) override;

    // "2026-12-23T14:30:00.123Z"
    static std::string UtcTime(std::chrono::system_clock::time_point time);

    const std::filesystem::path& File() const { return file_; }
    std::filesystem::path PreviousFile() const;

private:
    // The file opened for appending `bytes` more, after moving a full one aside; -1 (logged)
    // when it cannot be.
    int OpenForAppend(size_t bytes);

    std::filesystem::path file_;
};

}  // namespace engine
