#pragma once
// Writes the record of a run as it goes: what it started from first, then each frame's real
// time (when it changes), the wall clock readings and the input events as they reach the game.
// The program flushes it as each frame's input is in and again as the frame ends, so a run that
// crashes leaves the record of everything that led to it. A record stops, with a comment that
// says so, before the frame that would take it past kMaxBytes: what it holds still replays
// (to its last frame, as a record of a run that did not finish), and no disk fills up.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/records/RunRecord.h"
#include "engine/core/DateTime.h"
#include "engine/input/Input.h"

class RunRecorder {
public:
    // The window keeps the last run's record here, and the one before as previous-run.record.
    static constexpr const char* kLastRunFile = "last-run.record";
    static constexpr const char* kPreviousRunFile = "previous-run.record";
    // Within what --input reads, with room for the frame that reaches it.
    static constexpr std::size_t kMaxBytes = engine::InputScript::kMaxFileSize - 64 * 1024;
    static constexpr std::size_t kFrameRoom = 32 * 1024;

    // Null, with the reason, when a file cannot be made. Folders are made as needed.
    static std::unique_ptr<RunRecorder> Open(const std::vector<std::filesystem::path>& files,
                                             std::string& error);
    // Moves the data folder's last record aside as the previous one and names the new one.
    static std::filesystem::path NextLastRun(const std::filesystem::path& dataDir);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // The version, seed, settings, start and save of `start`.
    void Begin(const RunRecord& start);
    // Before the frame runs, with the real time it is given.
    void BeginFrame(int64_t frame, double delta);
    void Input(int64_t frame, const engine::Input::Pending& event);
    void Clock(int64_t frame, engine::DateTime time);
    // Puts what was written so far on disk.
    void Flush();
    // The run's last frame; the record is complete.
    void End(int64_t frame);

    const std::vector<std::filesystem::path>& Files() const { return paths_; }
    // A smaller limit than kMaxBytes (tests).
    void SetLimit(std::size_t bytes) { limit_ = bytes; }
    bool Stopped() const { return stopped_; }

private:
    RunRecorder() = default;
    void Stamp(int64_t frame, const char* what);
    void Write(std::string_view text);
    // Ends the record before `frame`: it is full.
    void Stop(int64_t frame);

    std::vector<std::filesystem::path> paths_;
    std::vector<std::FILE*> files_;
    std::string buffer_;
    double lastDelta_ = -1;
    int64_t lastStamped_ = 0;  // the frame of the last line written
    std::size_t written_ = 0;
    std::size_t limit_ = kMaxBytes;
    bool stopped_ = false;
    // The frame's clock line while it is the last one written: its later readings join it.
    int64_t clockFrame_ = -1;
    std::size_t clockLineEnd_ = 0;
    engine::DateTime lastReading_;
};
