#pragma once
// The game's analytics: level start and finish reports, and a call-back once the service is ready
// (the start-up scene waits for it). Reports go to a sink on the device, never to a network.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/analytics/AnalyticsConsent.h"
#include "engine/analytics/AnalyticsReport.h"
#include "engine/analytics/AnalyticsSink.h"

namespace engine {

class Analytics {
public:
    using InitializedCallback = std::function<void(bool analyticsConsent, bool adsConsent)>;

    Analytics() = default;
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // The game's one facade; the engine's frame calls its Update.
    static Analytics& Main();

    // Starts initialising with `sink`; it completes on the `framesUntilReady`-th Update from now
    // (0: inside this call), as a real service finishes on a later frame.
    void Initialize(std::unique_ptr<AnalyticsSink> sink, AnalyticsConsent consent = {},
                    int framesUntilReady = 1);
    bool IsInitialized() const { return initialized_; }

    // Runs `callback` inside this call if initialisation is complete, otherwise exactly once, on
    // the Update that completes it, in registration order.
    void OnInitialized(InitializedCallback callback);

    // Once a frame, on the main loop. Never throws.
    void Update();

    // Reports made before initialisation completes are kept and written when it does.
    void GameStarted(std::string_view level);
    void GameFinished(bool success, float score);

    // Back to the state of a new process: no sink, no call-backs, nothing pending.
    void Reset();

private:
    void Report(AnalyticsReport report);
    void Deliver(const AnalyticsReport& report);
    void Complete();

    std::unique_ptr<AnalyticsSink> sink_;
    AnalyticsConsent consent_;
    bool initializing_ = false;
    bool initialized_ = false;
    int framesLeft_ = 0;
    std::vector<InitializedCallback> waiting_;
    std::vector<AnalyticsReport> pending_;
};

}  // namespace engine
