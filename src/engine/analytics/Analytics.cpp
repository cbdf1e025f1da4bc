/*
 * Holds reports and call-backs back until initialisation completes, then passes them on in the
 * order they came. Initialize starts a countdown that Update runs down, and Complete ends it by
 * writing the kept reports first and running the call-backs after them. From then on Report goes
 * straight to the sink and OnInitialized runs its call-back at once. Exceptions from the sink or a
 * call-back are logged and stop there, so the frame loop never sees them.
 */
#include "engine/analytics/Analytics.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/JsonValues.h"

namespace engine {
namespace {

// Each call-back has its own guard, so one that throws does not keep the next from running.
void Run(const Analytics::InitializedCallback& callback, const AnalyticsConsent& consent) {
    try {
        callback(consent.analytics, consent.ads);
    } catch (const std::exception& error) {
        Log::Error(std::string("Analytics: an initialisation call-back failed: ") + error.what());
    } catch (...) {
        Log::Error("Analytics: an initialisation call-back failed");
    }
}

}  // namespace

Analytics& Analytics::Main() {
    static Analytics main;
    return main;
}

void Analytics::Initialize(std::unique_ptr<AnalyticsSink> sink, AnalyticsConsent consent,
                           int framesUntilReady) {
    if (initializing_ || initialized_) {
        Log::Error("Analytics: already initialised; the second Initialize is ignored");
        return;
    }
    if (!sink) {
        // Initialisation still goes on: the call-backs run as usual, and Deliver drops each
        // report.
        Log::Error("Analytics: initialised without a sink; reports are discarded");
    }
    sink_ = std::move(sink);
    consent_ = consent;
    initializing_ = true;
    framesLeft_ = framesUntilReady < 0 ? 0 : framesUntilReady;
    if (framesLeft_ == 0) Complete();
}

void Analytics::OnInitialized(InitializedCallback callback) {
    if (!callback) return;
    if (initialized_) {
        Run(callback, consent_);
        return;
    }
    waiting_.push_back(std::move(callback));
}

void Analytics::Update() {
    if (!initializing_) return;
    // With framesUntilReady at 3 the count goes 2, 1, 0, and the third Update completes.
    if (--framesLeft_ > 0) return;
    Complete();
}

void Analytics::Complete() {
    initializing_ = false;
    // Set before anything is handed out, so a report made inside a call-back is delivered at once
    // instead of landing in pending_ with nothing left to flush it.
    initialized_ = true;
    std::vector<AnalyticsReport> pending = std::move(pending_);
    pending_.clear();
    for (const auto& report : pending) Deliver(report);
    // Call-backs may register more (those run at once now) or reset the facade.
    std::vector<InitializedCallback> waiting = std::move(waiting_);
    waiting_.clear();
    // A copy, because a call-back may call Reset, which clears consent_ while later call-backs are
    // still to be told the answers.
    const AnalyticsConsent consent = consent_;
    for (const auto& callback : waiting) Run(callback, consent);
}

void Analytics::GameStarted(std::string_view level) {
    AnalyticsReport report;
    report.event = "gameStarted";
    // The report may wait in pending_ long after this call, so it needs its own copy of the viewed
    // text.
    report.fields["level"] = std::string(level);
    Report(std::move(report));
}

void Analytics::GameFinished(bool success, float score) {
    AnalyticsReport report;
    report.event = "gameFinished";
    report.fields["success"] = success;
    report.fields["score"] = ShortestDouble(score);
    Report(std::move(report));
}

void Analytics::Report(AnalyticsReport report) {
    // Stamped when made, not when written: a report that waits for initialisation keeps its true
    // time.
    report.time = std::chrono::system_clock::now();
    if (!initialized_) {
        pending_.push_back(std::move(report));
        return;
    }
    Deliver(report);
}

void Analytics::Deliver(const AnalyticsReport& report) {
    if (!sink_) return;
    try {
        sink_->Write(report);
    } catch (const std::exception& error) {
        Log::Error(std::string("Analytics: a report could not be written: ") + error.what());
    } catch (...) {
        Log::Error("Analytics: a report could not be written");
    }
}

void Analytics::Reset() {
    sink_.reset();
    consent_ = {};
    initializing_ = false;
    initialized_ = false;
    framesLeft_ = 0;
    waiting_.clear();
    pending_.clear();
}

}  // namespace engine
