/*
 * Collects per-frame times in milliseconds and turns them into a JSON report. Add appends one
 * entry to each of three lists, so the count Frames takes from one of them holds for all. Report
 * measures wall and processor time since construction and passes copies of the lists to Summary,
 * which sorts its copy; the stored samples keep their frame order, and a report can be taken in
 * mid-run.
 */
#include "app/program/FrameStatistics.h"

#include <algorithm>
#include <cmath>

namespace {

// Long runs grow the samples in steps instead of frame by frame.
constexpr size_t kReserveFrames = 1 << 16;

float Millis(double seconds) {
    return static_cast<float>(seconds * 1000.0);
}

// The sample at or below which that share of the samples lie (nearest rank).
float Percentile(const std::vector<float>& sorted, double share) {
    // With 150 samples and a share of 0.99 the rank is 149, which is index 148. The list must not
    // be empty; Summary returns before this for one that is.
    const size_t rank = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

// Keeps three decimals: 16.66667 becomes 16.667.
double Rounded(double value) {
    return std::round(value * 1000.0) / 1000.0;
}

}  // namespace

FrameStatistics::FrameStatistics()
    : start_(std::chrono::steady_clock::now()), cpuStart_(std::clock()) {
    update_.reserve(kReserveFrames);
    draw_.reserve(kReserveFrames);
    frames_.reserve(kReserveFrames);
}

void FrameStatistics::Add(double updateSeconds, double drawSeconds, double frameSeconds) {
    update_.push_back(Millis(updateSeconds));
    draw_.push_back(Millis(drawSeconds));
    frames_.push_back(Millis(frameSeconds));
}

nlohmann::json FrameStatistics::Summary(std::vector<float> samples) {
    if (samples.empty()) return {{"median", 0}, {"p99", 0}, {"max", 0}};
    std::sort(samples.begin(), samples.end());
    // The median of an even count is the mean of the middle two.
    const size_t n = samples.size();
    const double median = n % 2 ? samples[n / 2] : 0.5 * (samples[n / 2 - 1] + samples[n / 2]);
    return {{"median", Rounded(median)},
            {"p99", Rounded(Percentile(samples, 0.99))},
            {"max", Rounded(samples.back())}};
}

nlohmann::json FrameStatistics::Report() const {
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // Processor time adds up over the process's threads, so cpuPercent can pass 100.
    const double cpu = static_cast<double>(std::clock() - cpuStart_) / CLOCKS_PER_SEC;
    const auto slow = std::count_if(frames_.begin(), frames_.end(),
                                    [](float ms) { return ms > Millis(kSlowFrameSeconds); });
    nlohmann::json report = {
        {"frames", Frames()},
        {"fps", wall > 0 ? Rounded(static_cast<double>(Frames()) / wall) : 0.0},
        {"updateMs", Summary(update_)},
        {"drawMs", Summary(draw_)},
        {"frameMs", Summary(frames_)},
        {"framesOver18ms", slow},
        {"cpuPercent", wall > 0 ? Rounded(100.0 * cpu / wall) : 0.0},
        {"wallSeconds", Rounded(wall)},
    };
    // The initial -1 means no first frame was set, and the key is then left out.
    if (firstFrameSeconds_ >= 0) report["firstFrameMs"] = Rounded(firstFrameSeconds_ * 1000);
    return report;
}
