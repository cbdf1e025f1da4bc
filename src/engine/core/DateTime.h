#pragma once
// A local civil date and time to the microsecond, with no time zone attached: what the wall
// clock reads and what timed gifts remember. Proleptic Gregorian, years 1 to 9999.

#include <compare>
#include <cstdint>
#include <optional>

namespace engine {

class DateTime {
public:
    static constexpr int minYear = 1;
    static constexpr int maxYear = 9999;
    static constexpr int64_t microsecondsPerSecond = 1'000'000;

    // 0001-01-01 00:00:00.
    constexpr DateTime() = default;

    // Empty when any field is out of range (month 1-12, a day the month has, hour 0-23,
    // minute and second 0-59, microsecond 0-999999, year minYear-maxYear).
    static std::optional<DateTime> FromFields(int year, int month, int day, int hour = 0,
                                              int minute = 0, int second = 0, int microsecond = 0);
    // Counted from 0001-01-01 00:00:00; empty outside the supported years.
    static std::optional<DateTime> FromMicroseconds(int64_t sinceStart);

    static constexpr DateTime Min() { return DateTime(0); }
    static DateTime Max();

    static bool IsLeapYear(int year);
    // 0 for a month outside 1-12.
    static int DaysInMonth(int year, int month);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Microsecond() const;
    // 0 is Sunday.
    int DayOfWeek() const;
    int64_t Microseconds() const { return micros_; }

    // Rounded to the microsecond. A result past either end of the supported years stays at
    // that end, and a NaN adds nothing, so a bad offset never yields an invalid date.
    DateTime AddSeconds(double seconds) const;
    DateTime AddMicroseconds(int64_t microseconds) const;

    // Seconds from `earlier` to `later`, negative when `later` comes first.
    friend double operator-(const DateTime& later, const DateTime& earlier) {
        return static_cast<double>(later.micros_ - earlier.micros_) /
               static_cast<double>(microsecondsPerSecond);
    }
    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    constexpr explicit DateTime(int64_t micros) : micros_(micros) {}

    struct Civil {
        int year;
        int month;
        int day;
    };
    Civil Date() const;

    int64_t micros_ = 0;
};

}  // namespace engine
