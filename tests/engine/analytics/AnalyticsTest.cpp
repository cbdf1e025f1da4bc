/*
 * Exercises the start-up of Analytics and the JSON-lines file its reports end up in, on real files
 * in a temporary folder. Initialisation completes after a given number of Update calls; callbacks
 * and reports that arrive earlier wait for that moment, later ones go through at once. The sink is
 * also driven directly, for links and for full files. The fixture holds the call counter, the last
 * consent flags and the captured log, and the tests judge the outcome from these and from the
 * lines on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/analytics/JsonLinesSink.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using testing::TempFolder;

class AnalyticsTest : public ::testing::Test {
protected:
    // Nothing creates this folder up front, so a test that merely reports also shows that the sink
    // makes its own directory.
    std::filesystem::path Data() const { return folder / "data"; }
    std::filesystem::path File() const { return Data() / JsonLinesSink::kFileName; }

    // A missing file gives an empty list, the same as an empty file, so tests that care about the
    // difference ask the file system.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::ifstream in(File());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Registers a call-back that counts its runs and keeps the flags it was given.
    void Watch(Analytics& analytics) {
        // The callback holds a pointer to the fixture, which outlives the Analytics objects local
        // to each test body.
        analytics.OnInitialized([this](bool analyticsConsent, bool adsConsent) {
            ++calls;
            flags = {analyticsConsent, adsConsent};
        });
    }

    TempFolder folder;
    LogCapture log;
    int calls = 0;
    std::pair<bool, bool> flags{false, false};
};

TEST_F(AnalyticsTest, CallbackWaitsForTheUpdateThatCompletesInitialisationThenRunsOnce) {
    // With 0 frames the initialisation completes inside Initialize, so the callback has already
    // run when that call returns. With 1 or more it has to wait for an Update.
    struct Case {
        int framesUntilReady;
        int runsInsideInitialize;
    };
    for (const Case c : {Case{0, 1}, Case{1, 0}, Case{3, 0}}) {
        SCOPED_TRACE("frames " + std::to_string(c.framesUntilReady));
        Analytics analytics;
        // The counter belongs to the fixture and would carry over from the previous case, while
        // the Analytics object is new each time.
        calls = 0;
        Watch(analytics);
        // These five updates must not count towards the wait. If they did, the case of 3 frames
        // would be ready too early.
        for (int frame = 0; frame < 5; ++frame) analytics.Update();  // not initialising yet
        EXPECT_EQ(calls, 0);

        analytics.Initialize(JsonLinesSink::InDataDir(Data()), {true, false}, c.framesUntilReady);
        EXPECT_EQ(calls, c.runsInsideInitialize);
        for (int frame = 1; frame <= 6; ++frame) {
            analytics.Update();
            // With 3 frames, calls stays 0 after updates 1 and 2, becomes 1 after update 3 and is
            // still 1 after update 6. With 0 frames it is 1 throughout.
            EXPECT_EQ(calls, frame >= c.framesUntilReady ? 1 : 0) << "after update " << frame;
            EXPECT_EQ(analytics.IsInitialized(), frame >= c.framesUntilReady);
        }
        EXPECT_EQ(flags, std::make_pair(true, false));
    }
}

TEST_F(AnalyticsTest, CallbackRunsInsideTheRegistrationOnceInitialised) {
    Analytics analytics;
    // The flags are the reverse of those in the test above, so a fixed or swapped pair could not
    // pass both. Without a frame count, one Update completes the initialisation.
    analytics.Initialize(JsonLinesSink::InDataDir(Data()), {false, true});
    analytics.Update();
    ASSERT_TRUE(analytics.IsInitialized());
    Watch(analytics);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(flags, std::make_pair(false, true));
    analytics.Update();
    EXPECT_EQ(calls, 1);
}

TEST_F(AnalyticsTest, WaitingCallbacksRunInOrderAndMayRegisterOrFail) {
    Analytics analytics;
    std::vector<std::string> order;
    analytics.OnInitialized([&](bool, bool) {
        order.push_back("first");
        // Initialised by now: runs at once, inside this registration.
        analytics.OnInitialized([&](bool, bool) { order.push_back("nested"); });
    });
    analytics.OnInitialized([&](bool, bool) {
        order.push_back("throws");
        throw std::runtime_error("boom");
    });
    analytics.OnInitialized([&](bool, bool) { order.push_back("last"); });
    analytics.Initialize(JsonLinesSink::InDataDir(Data()));
    // The exception must stop inside Update: it is logged once and the callbacks behind it still
    // run.
    EXPECT_NO_THROW(analytics.Update());
    // "nested" comes before "throws" because it runs during the first callback instead of joining
    // the end of the waiting list.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "nested", "throws", "last"}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("boom"), std::string::npos);
    // A callback is used up by its run, even one that threw, so a further update adds nothing to
    // the four entries.
    analytics.Update();
    EXPECT_EQ(order.size(), 4u);
}

TEST_F(AnalyticsTest, ReportsAreAppendedAsJsonLines) {
    Analytics analytics;
    // The bounds go through the same formatter as the stamps, so they share its millisecond
    // precision. The fixed-width form also makes comparing the strings the same as comparing the
    // times.
    const auto before = JsonLinesSink::UtcTime(std::chrono::system_clock::now());
    analytics.Initialize(JsonLinesSink::InDataDir(Data()));
    // Reported before initialisation completes: kept, then written on completion.
    analytics.GameStarted("1");
    EXPECT_FALSE(std::filesystem::exists(File()));
    analytics.Update();
    analytics.GameFinished(true, 41.8f);
    analytics.GameStarted("2");
    analytics.GameFinished(false, 0.0f);
    const auto after = JsonLinesSink::UtcTime(std::chrono::system_clock::now());

    const auto lines = Lines();
    // One report that waited for completion, then three written directly.
    ASSERT_EQ(lines.size(), 4u);
    const std::regex time(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    std::vector<nlohmann::json> reports;
    for (const auto& line : lines) {
        // With exceptions switched off, a malformed line parses to a discarded value, which is not
        // an object, so the assertion can show the line.
        auto report = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(report.is_object()) << line;
        const std::string stamp = report.value("time", "");
        EXPECT_TRUE(std::regex_match(stamp, time)) << stamp;
        EXPECT_GE(stamp, before);
        EXPECT_LE(stamp, after);
        reports.push_back(report);
    }
    EXPECT_EQ(reports[0]["event"], "gameStarted");
    EXPECT_EQ(reports[0]["level"], "1");
    EXPECT_EQ(reports[1]["event"], "gameFinished");
    EXPECT_EQ(reports[1]["success"], true);
    EXPECT_EQ(reports[1]["score"].get<float>(), 41.8f);
    // Reading back as float would also accept a score widened to double, which prints as 41.799999
    // and more digits. The text has to be the short form.
    EXPECT_NE(lines[1].find("\"score\":41.8"), std::string::npos) << lines[1];
    EXPECT_EQ(reports[2]["level"], "2");
    EXPECT_EQ(reports[3]["success"], false);
    EXPECT_EQ(reports[3]["score"].get<float>(), 0.0f);

    // A new session appends to the same file.
    Analytics next;
    // Zero frames make the session ready at once, so the report is written without an Update.
    next.Initialize(JsonLinesSink::InDataDir(Data()), {}, 0);
    next.GameStarted("3");
    EXPECT_EQ(Lines().size(), 5u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnalyticsTest, UtcTimeIsWrittenToTheMillisecond) {
    using namespace std::chrono;
    // The single-digit seconds and milliseconds show the zero padding: 5 becomes 05 and 7 becomes
    // 007.
    const auto time =
        sys_days{year{2026} / 12 / 23} + hours{14} + minutes{30} + seconds{5} + milliseconds{7};
    EXPECT_EQ(JsonLinesSink::UtcTime(time_point_cast<system_clock::duration>(time)),
              "2026-12-23T14:30:05.007Z");
}

TEST_F(AnalyticsTest, AnUnwritableFileIsLoggedAndNothingThrows) {
    std::filesystem::create_directories(File());  // a folder where the file should be
    Analytics analytics;
    analytics.Initialize(JsonLinesSink::InDataDir(Data()), {}, 0);
    EXPECT_NO_THROW(analytics.GameStarted("1"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(File().string()), std::string::npos);
}

// Reproducer: a link planted under the file's name got a line appended to its target.
TEST_F(AnalyticsTest, ALinkInThePlaceOfTheFileIsNeverFollowed) {
    std::filesystem::create_directories(Data());
    const std::filesystem::path target = folder / "elsewhere.txt";
    TempFolder::WriteBytes(target, "untouched\n");
    std::filesystem::create_symlink(target, File());
    JsonLinesSink sink(File());
    sink.Write({std::chrono::system_clock::now(), "gameStarted", {{"level", "1"}}});
    EXPECT_EQ(TempFolder::ReadBytes(target), "untouched\n");
    // The link itself is left in place too, neither removed nor replaced by a file.
    EXPECT_TRUE(std::filesystem::is_symlink(File()));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("a link, which is not followed"), std::string::npos);
}

// Reproducer: the file grew without bound (about 122 KB per 6 hours of play).
TEST_F(AnalyticsTest, AFullFileBecomesThePreviousOneAndANewOneStarts) {
    JsonLinesSink sink(File());
    // The long level name makes each line big, so the file fills after fewer writes.
    const AnalyticsReport report{
        std::chrono::system_clock::now(), "gameStarted", {{"level", std::string(1000, 'x')}}};
    // The first write doubles as the measurement. The same report, time included, is written
    // throughout, so every line has this size.
    const size_t lineSize = [&] {
        sink.Write(report);
        return static_cast<size_t>(std::filesystem::file_size(File()));
    }();
    const size_t perFile = JsonLinesSink::kMaxFileSize / lineSize;
    for (size_t i = 1; i < 3 * perFile; ++i) sink.Write(report);
    EXPECT_LE(std::filesystem::file_size(File()), JsonLinesSink::kMaxFileSize);
    EXPECT_LE(std::filesystem::file_size(sink.PreviousFile()), JsonLinesSink::kMaxFileSize);
    EXPECT_EQ(std::filesystem::file_size(sink.PreviousFile()), perFile * lineSize);
    // The file and one previous one: nothing else piles up.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Data()))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"analytics.jsonl", "analytics.jsonl.1"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnalyticsTest, ResetIsAFreshProcess) {
    Analytics analytics;
    Watch(analytics);
    analytics.Initialize(JsonLinesSink::InDataDir(Data()));
    analytics.GameStarted("1");
    // Drops the waiting callback and the waiting report as well as the pending initialisation, so
    // the update that follows has nothing to complete.
    analytics.Reset();
    analytics.Update();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(analytics.IsInitialized());
    EXPECT_FALSE(std::filesystem::exists(File()));

    analytics.Initialize(JsonLinesSink::InDataDir(Data()));
    Watch(analytics);
    analytics.Update();
    // Both registrations raise the same counter, so a 1 shows that the callback from before the
    // reset is gone.
    EXPECT_EQ(calls, 1);
    // A second Initialize is refused rather than resetting the sink.
    analytics.Initialize(JsonLinesSink::InDataDir(folder / "elsewhere"));
    analytics.GameStarted("2");
    // Only level "2" is there: the report for level "1" went with the reset, and the refused
    // Initialize did not redirect this one.
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere"));
}

}  // namespace
}  // namespace engine
