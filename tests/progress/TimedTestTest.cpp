/*
 * Runs the timed chest on its own under a pinned clock and checks its label, its log lines and the
 * time it leaves in the settings file. Place builds and starts a chest, so a test that needs an
 * earlier time in the file must write and flush it first. Opening the chest restarts the wait and
 * changes no balance.
 */
#include "progress/TimedTest.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/WallClock.h"
#include "engine/storage/Prefs.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "progress/DataController.h"
#include "support/EngineFixture.h"

namespace {

using engine::DateTime;
using engine::WallClock;

const DateTime kNow = *DateTime::FromFields(2024, 3, 10, 9, 30, 0);

// The chest on its own object with its countdown label, started as the scene starts it.
class TimedTestTest : public enginetest::EngineTest {
protected:
    TimedTest* chest = nullptr;
    engine::Text* label = nullptr;

    void SetUp() override { WallClock::SetFixed(kNow); }
    void TearDown() override { WallClock::UseSystemClock(); }

    // Both fields are set before the first frame, in which the chest starts and reads them. A
    // second call makes another chest and points chest and label at it.
    void Place(int secondsToWait = 86400) {
        engine::GameObject* object = MakeObject("TimedTest");
        label = engine::RectTransform::Create("Text", object->transform())
                    ->gameObject()
                    ->AddComponent<engine::Text>();
        chest = object->AddComponent<TimedTest>();
        chest->secondsToWait = secondsToWait;
        chest->timeToWaitText = label;
        engine.StepFrames(1);
    }

    // The settings file as the next launch reads it.
    std::string Stored() const {
        // A separate Prefs over the same file, so the result shows what the chest really wrote
        // out.
        engine::Prefs prefs(dataFolder.Path() / engine::Prefs::kFileName);
        return prefs.GetString("LastOpenTime", "<none>");
    }
};

TEST_F(TimedTestTest, TheFirstStartIsReadyAndWritesItsTimeToTheSettingsFile) {
    engine::LogCapture log;
    Place();
    EXPECT_EQ(label->text, "Ready to open!");
    // Ten days before kNow, far beyond the default wait of 86400 seconds.
    EXPECT_EQ(Stored(), "2024-02-29 09:30:00");
    EXPECT_EQ(log.Count("2024-02-29 09:30:00"), 1);
}

TEST_F(TimedTestTest, OpeningGrantsNothingAndStartsTheCountdown) {
    Place(3600);
    DataController* data = DataController::Instance();
    const int coins = data->Coins, gems = data->Gems, hearts = data->Hearts;
    // Opened at 09:30:05.5 and stored as 09:30:05, so 3599.5 seconds are left and the label shows
    // 00:59:59.
    WallClock::Advance(5.5);
    engine::LogCapture log;
    chest->OpenChest();
    EXPECT_EQ(log.Count("Chest opened!"), 1);
    EXPECT_EQ(log.Count("2024-03-10 09:30:05"), 1);
    EXPECT_EQ(Stored(), "2024-03-10 09:30:05");
    EXPECT_EQ(label->text, "Open After: 00:59:59");
    EXPECT_EQ(data->Coins, coins);
    EXPECT_EQ(data->Gems, gems);
    EXPECT_EQ(data->Hearts, hearts);

    WallClock::Advance(1800);
    engine.StepFrames(1);
    EXPECT_EQ(label->text, "Open After: 00:29:59");
    log.Clear();
    chest->OpenChest();
    EXPECT_EQ(log.Count("Chest cannot be opened yet. Wait for 1799.5 seconds."), 1);
    EXPECT_EQ(Stored(), "2024-03-10 09:30:05");
    // Uses up exactly the 1799.5 seconds reported above, so the chest is ready at the very end of
    // its wait.
    WallClock::Advance(1799.5);
    engine.StepFrames(1);
    EXPECT_EQ(label->text, "Ready to open!");
}

TEST_F(TimedTestTest, ItsTimeSurvivesARestartAndABadTextReadsAsReady) {
    {
        engine::Prefs prefs(dataFolder.Path() / engine::Prefs::kFileName);
        prefs.SetString("LastOpenTime", "2024-03-10 08:00:00");
        ASSERT_TRUE(prefs.Flush());
    }
    Place();
    // An hour and a half of the 24 hours has passed since 08:00.
    EXPECT_EQ(label->text, "Open After: 22:30:00");

    {
        engine::Prefs prefs(dataFolder.Path() / engine::Prefs::kFileName);
        prefs.SetString("LastOpenTime", "yesterday");
        ASSERT_TRUE(prefs.Flush());
    }
    engine::LogCapture log;
    Place();
    EXPECT_TRUE(log.ContainsError(
        "TimedTest: the last-open time under LastOpenTime cannot be read; the chest is ready to "
        "open"));
    EXPECT_EQ(label->text, "Ready to open!");
    // The unreadable text must not block opening; a good time replaces it.
    chest->OpenChest();
    EXPECT_EQ(Stored(), "2024-03-10 09:30:00");
}

}  // namespace
