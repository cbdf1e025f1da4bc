/*
 * Checks the wall clock against the C library's UTC time and against replaced sources. The source
 * is static state shared by the whole process, so the fixture restores the system clock after each
 * test. Tests replace it with a fixed time, which Advance can move either way, or with a function
 * that supplies the readings. Subtracting two DateTimes gives signed seconds, on which the
 * tolerances and the negative results rest.
 */
#include "engine/core/WallClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
            int microsecond = 0) {
    return DateTime::FromFields(year, month, day, hour, minute, second, microsecond).value();
}

// tm counts years from 1900 and months from 0, hence the offsets. It also allows second 60 for a
// leap second, which is folded into 59.
DateTime FromTm(const std::tm& fields) {
    return At(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
              fields.tm_min, fields.tm_sec > 59 ? 59 : fields.tm_sec);
}

DateTime UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm fields{};
    gmtime_r(&now, &fields);
    return FromTm(fields);
}

class WallClockTest : public ::testing::Test {
protected:
    void TearDown() override { WallClock::UseSystemClock(); }
};

// Sets TZ for one scope and puts the previous value back.
class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* zone) {
        // The old value is copied before setenv, because the pointer from getenv may not outlast
        // the change.
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZoneScope() {
        // A variable that was not set before is removed rather than set to an empty text, which is
        // a different state.
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> previous_;
};

TEST_F(WallClockTest, SystemTimeIsLocalTime) {
    {
        TimeZoneScope zone("UTC0");
        // Two seconds of slack, since UtcNow() has whole seconds only and the clocks are read one
        // after the other.
        EXPECT_NEAR(WallClock::Now() - UtcNow(), 0.0, 2.0);
    }
    {
        // POSIX sign: three hours east of Greenwich.
        TimeZoneScope zone("GFT-3");
        EXPECT_NEAR(WallClock::Now() - UtcNow(), 3 * 3600.0, 2.0);
    }
    {
        TimeZoneScope zone("GFT+9:30");
        // Plus means west in POSIX, so local time is 9.5 hours behind UTC and the difference is
        // -34200 seconds.
        EXPECT_NEAR(WallClock::SystemNow() - UtcNow(), -9.5 * 3600.0, 2.0);
    }
}

TEST_F(WallClockTest, SystemTimeCarriesFractionsOfASecond) {
    bool sawFraction = false;
    // One reading may fall on a whole second by chance, so up to 10000 are tried and a single
    // non-zero fraction is enough.
    for (int i = 0; i < 10000 && !sawFraction; ++i) {
        sawFraction = WallClock::SystemNow().Microsecond() != 0;
    }
    EXPECT_TRUE(sawFraction);
}

TEST_F(WallClockTest, FixedTimeHoldsAndAdvancesBothWays) {
    const DateTime start = At(2024, 2, 28, 22, 0, 0);
    WallClock::SetFixed(start);
    EXPECT_TRUE(WallClock::IsReplaced());
    EXPECT_EQ(WallClock::Now(), start);
    EXPECT_EQ(WallClock::Now(), start);

    WallClock::Advance(12 * 3600);
    // 22:00 plus 12 hours reaches the 29th because 2024 is a leap year.
    EXPECT_EQ(WallClock::Now(), At(2024, 2, 29, 10, 0, 0));
    // The device clock set back: earlier than before, and nothing objects.
    WallClock::Advance(-2 * 86400 + 0.25);
    EXPECT_EQ(WallClock::Now(), At(2024, 2, 27, 10, 0, 0, 250000));
    EXPECT_LT(WallClock::Now(), start);
}

TEST_F(WallClockTest, SourceFunctionMayGoBackwards) {
    std::vector<DateTime> readings = {At(2024, 1, 1, 12), At(2023, 6, 1), At(2024, 1, 2)};
    std::size_t next = 0;
    WallClock::SetSource([&] { return readings[next++ % readings.size()]; });
    // Each source call moves next on, so these three matches also show that Now() asks the source
    // once per reading.
    EXPECT_EQ(WallClock::Now(), readings[0]);
    EXPECT_EQ(WallClock::Now(), readings[1]);
    EXPECT_EQ(WallClock::Now(), readings[2]);
    // A gift's elapsed time simply comes out negative after the clock went back.
    EXPECT_LT(readings[1] - readings[0], 0.0);
}

TEST_F(WallClockTest, RestoringGivesTheSystemClockBack) {
    WallClock::SetFixed(At(1999, 12, 31, 23, 59, 59));
    WallClock::UseSystemClock();
    EXPECT_FALSE(WallClock::IsReplaced());
    EXPECT_NEAR(WallClock::Now() - WallClock::SystemNow(), 0.0, 1.0);

    WallClock::SetSource([] { return At(2030, 1, 1); });
    EXPECT_TRUE(WallClock::IsReplaced());
    WallClock::SetSource(nullptr);
    EXPECT_FALSE(WallClock::IsReplaced());
    EXPECT_NEAR(WallClock::Now() - WallClock::SystemNow(), 0.0, 1.0);
}

TEST_F(WallClockTest, SetSourceHandsBackWhatItReplaced) {
    EXPECT_FALSE(WallClock::SetSource([] { return At(2030, 1, 1); }));

    auto previous = WallClock::SetSource([] { return At(2040, 1, 1); });
    ASSERT_TRUE(previous);
    EXPECT_EQ(previous(), At(2030, 1, 1));

    WallClock::SetFixed(At(2050, 5, 5));
    auto fixed = WallClock::SetSource(nullptr);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed(), At(2050, 5, 5));
    // Putting it back restores the fixed reading.
    WallClock::SetSource(fixed);
    EXPECT_EQ(WallClock::Now(), At(2050, 5, 5));
}

TEST_F(WallClockTest, AdvanceWithoutAFixedTimeIsAnError) {
    LogCapture log;
    WallClock::SetSource([] { return At(2030, 1, 1); });
    WallClock::Advance(60);
    EXPECT_TRUE(log.ContainsError("WallClock: Advance needs a fixed time"));
    // Only a fixed time can be advanced; the function stays in place and its reading is unchanged.
    EXPECT_EQ(WallClock::Now(), At(2030, 1, 1));
}

}  // namespace
}  // namespace engine
