/*
 * Checks how gift times are written, read back and shown as a countdown, mostly through tables of
 * input and expected result. Writing and reading are tested against each other, so a stored time
 * must come back as the same whole second. Reading gives an empty optional for text it does not
 * accept, and one test switches the current culture and has to restore it.
 */
#include "progress/GiftTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "game/Culture.h"

namespace {

using engine::DateTime;

// The fields must name a real date and time, because the result is dereferenced without a check.
DateTime At(int year, int month, int day, int hour, int minute, int second, int micro = 0) {
    return *DateTime::FromFields(year, month, day, hour, minute, second, micro);
}

TEST(GiftTimeTest, TimesAreWrittenInOnePatternToWholeSecondsAndReadBack) {
    const DateTime times[] = {At(2024, 3, 10, 9, 5, 7), At(2024, 2, 29, 23, 59, 59, 999999),
                              At(1, 1, 1, 0, 0, 0), At(9999, 12, 31, 23, 59, 59)};
    // Runs parallel to times: entry i is the text expected for time i, so the two lists must grow
    // together, along with the loop's 4.
    const char* texts[] = {"2024-03-10 09:05:07", "2024-02-29 23:59:59", "0001-01-01 00:00:00",
                           "9999-12-31 23:59:59"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(GiftTime::Format(times[i]), texts[i]);
        // Format cuts the fraction and does not round, so 23:59:59.999999 stays on its day. What
        // is read back therefore equals the time without its fraction.
        EXPECT_EQ(GiftTime::Parse(texts[i]), GiftTime::WholeSeconds(times[i]));
    }
}

TEST(GiftTimeTest, ReadingAcceptsTheWrittenPatternWithSmallVariationsAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    // Outer whitespace, a T between date and time, and a fraction after a point or comma are
    // accepted. Digits past the sixth are dropped, so ,1234567 becomes 123456 microseconds, but a
    // separator with no digits is refused.
    const Case cases[] = {
        {"2024-03-10 09:05:07", At(2024, 3, 10, 9, 5, 7)},
        {"  2024-03-10 09:05:07\n", At(2024, 3, 10, 9, 5, 7)},
        {"2024-03-10T09:05:07", At(2024, 3, 10, 9, 5, 7)},
        {"2024-03-10 09:05:07.25", At(2024, 3, 10, 9, 5, 7, 250000)},
        {"2024-03-10 09:05:07,1234567", At(2024, 3, 10, 9, 5, 7, 123456)},
        {"", std::nullopt},
        {"garbage", std::nullopt},
        {"2024-02-30 10:00:00", std::nullopt},  // no such day
        {"2023-02-29 10:00:00", std::nullopt},  // not a leap year
        {"2024-03-10 24:00:00", std::nullopt},
        {"2024-03-10 09:60:00", std::nullopt},
        {"2024-3-10 09:05:07", std::nullopt},
        {"10/03/2024 09:05:07", std::nullopt},
        {"2024-03-10", std::nullopt},
        {"2024-03-10 09:05", std::nullopt},
        {"2024-03-10 09:05:07.", std::nullopt},
        {"2024-03-10 09:05:07 PM", std::nullopt},
        {"-024-03-10 09:05:07", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GiftTime::Parse(c.text), c.expected);
    }
}

TEST(GiftTimeTest, TheCountdownShowsHoursMinutesAndSecondsWithoutWholeDays) {
    struct Case {
        double seconds;
        const char* text;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Whole days are dropped: 100 hours are 4 days and 4 hours, shown as 04:00:00. Fractions are
    // cut towards zero, so -0.5 shows no sign, and values that are not finite show zeros.
    const Case cases[] = {
        {0, "00:00:00"},
        {0.999, "00:00:00"},
        {59.9, "00:00:59"},
        {3661.7, "01:01:01"},
        {43200, "12:00:00"},
        {86399.5, "23:59:59"},
        {86400, "00:00:00"},
        {86400 + 3661.7, "01:01:01"},
        {100 * 3600.0, "04:00:00"},
        {-0.5, "00:00:00"},
        // Every part of a negative span is negative.
        {-3661, "-01:-01:-01"},
        {nan, "00:00:00"},
        {inf, "00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(GiftTime::FormatTime(c.seconds), c.text);
    }
}

TEST(GiftTimeTest, SecondsAreWrittenWithTheirFractionInTheCurrentCulture) {
    Culture::SetCurrent(Culture::English());
    EXPECT_EQ(GiftTime::SecondsText(3600.5), "3600.5");
    EXPECT_EQ(GiftTime::SecondsText(12), "12");
    // Changes the culture for the whole process and not just for this call; German writes the
    // decimal separator as a comma.
    Culture::SetCurrent(*Culture::Find("de"));
    EXPECT_EQ(GiftTime::SecondsText(3600.5), "3600,5");
    // Restores the culture for later tests. The checks above are EXPECTs, which carry on after a
    // failure, so this line is still reached.
    Culture::ResetCurrent();
}

}  // namespace
