/*
 * Keeps a chest's last-open time, compares it with the wall clock and shows the time left. Start
 * loads that time or makes one up, Update refreshes the label, and OpenChest moves the time to now
 * and saves it once the wait is over. m_shownSeconds remembers what the label shows, so its text
 * is rebuilt only when needed.
 */
#include "progress/TimedTest.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/storage/Config.h"
#include "progress/GiftTime.h"

namespace {

// Cannot clash with a countdown: while waiting, the time left is above 0 and truncates to 0 or
// more.
constexpr int64_t kShownReady = -1;
constexpr double kTenDays = 10 * 86400.0;

}  // namespace

engine::Prefs& TimedTest::Settings() {
    if (!m_prefs) {
        m_prefs.emplace(engine::Engine::Current().Settings().DataDir() / engine::Prefs::kFileName);
    }
    return *m_prefs;
}

void TimedTest::Start() {
    const std::string stored = Settings().GetString(lastOpenTime_key, "");
    // Ten days back is past the default wait of 86400 seconds, so the chest is ready at once.
    const engine::DateTime ready =
        GiftTime::WholeSeconds(engine::WallClock::Now()).AddSeconds(-kTenDays);
    if (stored.empty()) {
        lastOpenTime = ready;
        SaveLastOpenTime();
    } else if (const auto parsed = GiftTime::Parse(stored)) {
        lastOpenTime = GiftTime::WholeSeconds(*parsed);
    } else {
        // The unreadable text stays in the settings until the chest is next opened.
        engine::Log::Error("TimedTest: the last-open time under " + lastOpenTime_key +
                           " cannot be read; the chest is ready to open");
        lastOpenTime = ready;
    }
    // Matches neither the ready mark nor a countdown, so the next call writes the label.
    m_shownSeconds = -2;
    UpdateTimeToWaitText();
}

void TimedTest::Update() {
    UpdateTimeToWaitText();
}

void TimedTest::OpenChest() {
    const engine::DateTime now = engine::WallClock::Now();
    const double elapsed = now - lastOpenTime;
    if (elapsed >= secondsToWait) {
        engine::Log::Info("Chest opened!");
        lastOpenTime = GiftTime::WholeSeconds(now);
        SaveLastOpenTime();
    } else {
        engine::Log::Info("Chest cannot be opened yet. Wait for " +
                          GiftTime::SecondsText(secondsToWait - elapsed) + " seconds.");
    }
    UpdateTimeToWaitText();
}

void TimedTest::UpdateTimeToWaitText() {
    const double elapsed = engine::WallClock::Now() - lastOpenTime;
    engine::Text* label = timeToWaitText.Get();
    if (label == nullptr) return;
    const double remaining = secondsToWait - elapsed;
    const int64_t shown =
        elapsed >= secondsToWait ? kShownReady : static_cast<int64_t>(std::trunc(remaining));
    // An emptied label is written again even within the same second.
    if (shown == m_shownSeconds && !label->text.empty()) return;
    m_shownSeconds = shown;
    label->text = shown == kShownReady ? "Ready to open!" : "Open After: " + FormatTime(remaining);
}

std::string TimedTest::FormatTime(double totalSeconds) {
    return GiftTime::FormatTime(totalSeconds);
}

void TimedTest::SaveLastOpenTime() {
    const std::string text = GiftTime::Format(lastOpenTime);
    engine::Prefs& settings = Settings();
    settings.SetString(lastOpenTime_key, text);
    engine::Log::Info(text);
    settings.Flush();
}

void TimedTest::RemapReferences(const engine::CloneMap& map) {
    map.Remap(timeToWaitText);
}
