#pragma once
// What --stats reports at exit: how many frames a run made and how fast, what each frame's
// update and drawing cost (median, 99th percentile, worst), how many frames took over 18 ms,
// and how much of a core the process used, and when the first frame was up. One JSON line on
// standard output.

#include <chrono>
#include <cstdint>
#include <ctime>
#include <vector>

#include <nlohmann/json.hpp>

class FrameStatistics {
public:
    // A frame longer than this misses a 60 Hz display's refresh (with a little slack).
    static constexpr double kSlowFrameSeconds = 0.018;

    FrameStatistics();

    // One frame: its update and drawing work, and the time from its start to the next frame's
    // (in a headless run, the work alone).
    void Add(double updateSeconds, double drawSeconds, double frameSeconds);
    int64_t Frames() const { return static_cast<int64_t>(frames_.size()); }
    // How long after the program started its first frame was up (reported as firstFrameMs).
    void SetFirstFrame(double secondsSinceStart) { firstFrameSeconds_ = secondsSinceStart; }

    // The report for the run so far, timed from construction.
    nlohmann::json Report() const;

    // Milliseconds: {"median", "p99", "max"} of the samples (all 0 without any).
    static nlohmann::json Summary(std::vector<float> samples);

private:
    std::vector<float> update_;
    std::vector<float> draw_;
    std::vector<float> frames_;
    std::chrono::steady_clock::time_point start_;
    std::clock_t cpuStart_;
    double firstFrameSeconds_ = -1;
};
