/*
 * Checks calendar arithmetic on DateTime, from the leap-year rule to the ends of the supported
 * range. Building from fields or from a microsecond count gives an empty optional when the value
 * is out of range, while adding time clamps to Min or Max instead. At and ExpectFields are the way
 * in and out for most cases: one builds a time from fields, the other reads every field back. The
 * tables pin single boundaries, and a day-by-day walk covers the dates between them.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// An invalid date is recorded as a failure and replaced by the default time, so a mistyped case
// never dereferences an empty optional.
DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
            int microsecond = 0) {
    auto time = DateTime::FromFields(year, month, day, hour, minute, second, microsecond);
    EXPECT_TRUE(time.has_value()) << year << "-" << month << "-" << day;
    return time.value_or(DateTime{});
}

// The checks are not fatal, so one wrong result shows all the fields that differ.
void ExpectFields(const DateTime& time, int year, int month, int day, int hour, int minute,
                  int second, int microsecond = 0) {
    EXPECT_EQ(time.Year(), year);
    EXPECT_EQ(time.Month(), month);
    EXPECT_EQ(time.Day(), day);
    EXPECT_EQ(time.Hour(), hour);
    EXPECT_EQ(time.Minute(), minute);
    EXPECT_EQ(time.Second(), second);
    EXPECT_EQ(time.Microsecond(), microsecond);
}

TEST(DateTimeTest, RejectsFieldsOutOfRange) {
    struct Case {
        int year, month, day, hour, minute, second, microsecond;
    };
    // Each row breaks one field and keeps the others valid, so a rejection points at that field's
    // check. 1900 is divisible by 100 but not by 400, so it has no 29 February, and 1000000
    // microseconds are refused rather than carried into the seconds.
    const Case bad[] = {
        {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0},      {-2024, 1, 1, 0, 0, 0, 0},
        {2024, 0, 1, 0, 0, 0, 0},  {2024, 13, 1, 0, 0, 0, 0},      {2024, 1, 0, 0, 0, 0, 0},
        {2024, 1, 32, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0},      {2023, 2, 29, 0, 0, 0, 0},
        {1900, 2, 29, 0, 0, 0, 0}, {2024, 2, 30, 0, 0, 0, 0},      {2024, 1, 1, 24, 0, 0, 0},
        {2024, 1, 1, -1, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0},      {2024, 1, 1, 0, 0, 60, 0},
        {2024, 1, 1, 0, 0, -1, 0}, {2024, 1, 1, 0, 0, 0, 1000000}, {2024, 1, 1, 0, 0, 0, -1},
    };
    for (const Case& c : bad) {
        EXPECT_FALSE(
            DateTime::FromFields(c.year, c.month, c.day, c.hour, c.minute, c.second, c.microsecond))
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":"
            << c.second << "." << c.microsecond;
    }
}

TEST(DateTimeTest, ReadsBackTheFieldsItWasBuiltFrom) {
    struct Case {
        int year, month, day, hour, minute, second, microsecond;
    };
    // Both ends of the range, the two sides of the 1970 boundary, and leap days in years divisible
    // by 400, where the century exception does not apply.
    const Case good[] = {
        {1, 1, 1, 0, 0, 0, 0},        {9999, 12, 31, 23, 59, 59, 999999},
        {2000, 2, 29, 12, 30, 45, 1}, {2024, 2, 29, 23, 59, 59, 500000},
        {1970, 1, 1, 0, 0, 0, 0},     {1969, 12, 31, 23, 59, 59, 999999},
        {1600, 3, 1, 6, 7, 8, 9},     {2100, 2, 28, 1, 2, 3, 4},
        {2023, 12, 31, 0, 0, 0, 0},   {400, 2, 29, 0, 0, 0, 0},
    };
    for (const Case& c : good) {
        const auto time =
            DateTime::FromFields(c.year, c.month, c.day, c.hour, c.minute, c.second, c.microsecond);
        // Fatal, because the next line dereferences the result.
        ASSERT_TRUE(time.has_value()) << c.year << "-" << c.month << "-" << c.day;
        ExpectFields(*time, c.year, c.month, c.day, c.hour, c.minute, c.second, c.microsecond);
    }
    EXPECT_EQ(DateTime{}, DateTime::Min());
    ExpectFields(DateTime::Max(), 9999, 12, 31, 23, 59, 59, 999999);
}

TEST(DateTimeTest, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    // A month that does not exist has no days; it is not an error.
    EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
}

TEST(DateTimeTest, EveryDayFollowsTheOneBefore) {
    // Walking day by day across two centuries checks the date arithmetic against the calendar
    // rule itself at every month, year and leap-day boundary in between.
    DateTime day = At(1899, 12, 31, 13, 14, 15, 16);
    // This makes 73060 steps. The first reaches 1 January 1900, the 200 years to 2100 take 73049
    // days (200 * 365 plus 49 leap days), and the remaining 10 lead to 11 January 2100.
    for (int i = 0; i < 2 * 36525 + 10; ++i) {
        const DateTime next = day.AddSeconds(86400);
        // The expected date comes from the month length alone, not from the addition under test.
        const bool lastOfMonth = day.Day() == DateTime::DaysInMonth(day.Year(), day.Month());
        if (!lastOfMonth) {
            ASSERT_EQ(next.Day(), day.Day() + 1);
            ASSERT_EQ(next.Month(), day.Month());
            ASSERT_EQ(next.Year(), day.Year());
        } else {
            ASSERT_EQ(next.Day(), 1);
            ASSERT_EQ(next.Month(), day.Month() == 12 ? 1 : day.Month() + 1);
            ASSERT_EQ(next.Year(), day.Month() == 12 ? day.Year() + 1 : day.Year());
        }
        ASSERT_EQ(next.DayOfWeek(), (day.DayOfWeek() + 1) % 7);
        // Whole seconds of this size are exact in a double, so plain equality is enough.
        ASSERT_EQ(next - day, 86400.0);
        day = next;
    }
    // The odd time of day from the start must still be there, so no step may have lost or gained a
    // microsecond.
    ExpectFields(day, 2100, 1, 11, 13, 14, 15, 16);
}

TEST(DateTimeTest, AddsSecondsAcrossBoundaries) {
    struct Case {
        DateTime start;
        double seconds;
        DateTime expected;
    };
    // The rows cross a day, month, year or leap-day boundary in either direction, or test
    // rounding. 30 days after 31 January 2024 is 1 March because February has 29 days. Taking one
    // microsecond from New Year borrows through every field. 0.4 microseconds round to 0 and 0.6
    // to 1.
    const Case cases[] = {
        {At(2024, 2, 28, 23), 3600, At(2024, 2, 29, 0)},
        {At(2024, 2, 29, 12), 43200, At(2024, 3, 1, 0)},
        {At(2023, 2, 28, 12), 43200, At(2023, 3, 1, 0)},
        {At(2023, 12, 31, 23, 59, 59, 500000), 0.5, At(2024, 1, 1)},
        {At(2024, 1, 1), -0.000001, At(2023, 12, 31, 23, 59, 59, 999999)},
        {At(2024, 3, 1, 6), -86400, At(2024, 2, 29, 6)},
        {At(2024, 1, 31, 10), 86400 * 30, At(2024, 3, 1, 10)},
        {At(2024, 5, 6, 7, 8, 9), -86400, At(2024, 5, 5, 7, 8, 9)},  // a gift's "now - 1 day"
        {At(2000, 1, 1), 0.0000004, At(2000, 1, 1)},                 // rounds to whole micros
        {At(2000, 1, 1), 0.0000006, At(2000, 1, 1, 0, 0, 0, 1)},
    };
    for (const Case& c : cases) {
        const DateTime result = c.start.AddSeconds(c.seconds);
        EXPECT_EQ(result, c.expected) << "adding " << c.seconds << " to " << c.start.Year() << "-"
                                      << c.start.Month() << "-" << c.start.Day();
        // The same step, rounded to whole microseconds beforehand, has to land on the same time as
        // the addition in seconds.
        EXPECT_EQ(c.start.AddMicroseconds(std::llround(c.seconds * 1e6)), c.expected);
    }
}

TEST(DateTimeTest, DifferenceIsInSecondsAndSigned) {
    EXPECT_EQ(At(2024, 3, 1) - At(2024, 2, 28), 2 * 86400.0);
    EXPECT_EQ(At(2023, 3, 1) - At(2023, 2, 28), 86400.0);
    EXPECT_EQ(At(2001, 1, 1) - At(2000, 1, 1), 366 * 86400.0);
    EXPECT_EQ(At(2000, 1, 1) - At(1999, 1, 1), 365 * 86400.0);
    EXPECT_EQ(At(1901, 1, 1) - At(1900, 1, 1), 365 * 86400.0);
    // A full cycle of the calendar: 400 * 365 days plus 97 leap days makes 146097.
    EXPECT_EQ(At(2400, 1, 1) - At(2000, 1, 1), 146097 * 86400.0);
    // The result is left minus right, so an earlier left side gives a negative number.
    EXPECT_EQ(At(2024, 1, 1) - At(2024, 1, 1, 12), -43200.0);
    EXPECT_DOUBLE_EQ(At(2024, 1, 1, 0, 0, 1, 250000) - At(2024, 1, 1), 1.25);
    EXPECT_EQ(At(1970, 1, 1) - At(1, 1, 1), 719162 * 86400.0);
}

TEST(DateTimeTest, ComparesInTimeOrder) {
    const DateTime early = At(2023, 12, 31, 23, 59, 59, 999999);
    const DateTime late = At(2024, 1, 1);
    EXPECT_LT(early, late);
    EXPECT_GT(late, early);
    EXPECT_LE(late, late);
    EXPECT_NE(early, late);
    EXPECT_EQ(late, At(2024, 1, 1));
    // The larger unit decides: 1 microsecond past midnight is earlier than 1 second past it,
    // although its microsecond field is larger.
    EXPECT_LT(At(2024, 1, 1, 0, 0, 0, 1), At(2024, 1, 1, 0, 0, 1));
}

TEST(DateTimeTest, ArithmeticStaysWithinTheSupportedYears) {
    EXPECT_EQ(DateTime::Max().AddSeconds(1), DateTime::Max());
    EXPECT_EQ(DateTime::Min().AddSeconds(-1), DateTime::Min());
    // Far more than a 64-bit count can hold, so the limit has to apply before the value is
    // converted to an integer. Infinity needs the same care.
    EXPECT_EQ(At(2024, 1, 1).AddSeconds(1e300), DateTime::Max());
    EXPECT_EQ(At(2024, 1, 1).AddSeconds(-std::numeric_limits<double>::infinity()), DateTime::Min());
    // NaN has no direction to clamp in, so the time stays as it was.
    EXPECT_EQ(At(2024, 1, 1).AddSeconds(std::numeric_limits<double>::quiet_NaN()), At(2024, 1, 1));
    // Adding the largest count to a positive one would overflow a signed integer, so the bound
    // must be checked without first forming the sum.
    EXPECT_EQ(At(2024, 1, 1).AddMicroseconds(std::numeric_limits<int64_t>::max()), DateTime::Max());
    EXPECT_EQ(At(2024, 1, 1).AddMicroseconds(std::numeric_limits<int64_t>::min()), DateTime::Min());
}

TEST(DateTimeTest, MicrosecondCountRoundTrips) {
    const DateTime time = At(2024, 7, 15, 8, 30, 0, 123456);
    EXPECT_EQ(DateTime::FromMicroseconds(time.Microseconds()), time);
    // A negative count, or one past the count of Max, is refused here and not clamped as in the
    // additions.
    EXPECT_FALSE(DateTime::FromMicroseconds(-1));
    EXPECT_FALSE(DateTime::FromMicroseconds(DateTime::Max().Microseconds() + 1));
}

TEST(DateTimeTest, KnownWeekdays) {
    // Days count from 0 for Sunday. The daily walk compares each weekday only with the one before
    // it, so these fixed dates anchor the numbering.
    EXPECT_EQ(At(1970, 1, 1).DayOfWeek(), 4);  // Thursday
    EXPECT_EQ(At(2000, 1, 1).DayOfWeek(), 6);  // Saturday
    EXPECT_EQ(At(2024, 2, 29).DayOfWeek(), 4);
}

}  // namespace
}  // namespace engine
