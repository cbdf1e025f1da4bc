/*
 * Keeps a moment as one count of microseconds from the start of year 1 and converts it to and from
 * calendar fields. FromFields checks the ranges and has DaysFromCivil turn the date into a day
 * number; Date() runs that arithmetic backwards, while the time of day comes from plain divisions
 * and remainders. The factories and the Add methods hold the count between 0 and maxMicros, so the
 * getters never meet a negative value.
 */
#include "engine/core/DateTime.h"

#include <cmath>

namespace engine {
namespace {

constexpr int64_t microsPerDay = 86'400 * DateTime::microsecondsPerSecond;

// Days from 0001-01-01 to the given date (Howard Hinnant's civil-from-days, shifted so that
// years start in March and the leap day falls at the end of one).
constexpr int64_t DaysFromCivil(int year, int month, int day) {
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
    // (153 * m + 2) / 5 gives the days before month m counted from March: 0, 31, 61, 92 for March
    // to June. It works without a table because February, the irregular month, comes last.
    const int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719162 days lie between 0001-01-01 and 1970-01-01; 719468 between 0000-03-01 and 1970.
    return era * 146'097 + dayOfEra - 719'468 + 719'162;
}

constexpr int64_t firstDay = DaysFromCivil(1, 1, 1);
static_assert(firstDay == 0);
constexpr int64_t lastDay = DaysFromCivil(DateTime::maxYear, 12, 31);
// The last microsecond of 9999-12-31, about 3.2e17, well inside 64 bits.
constexpr int64_t maxMicros = (lastDay + 1) * microsPerDay - 1;

}  // namespace

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && IsLeapYear(year)) return 29;
    return days[month - 1];
}

std::optional<DateTime> DateTime::FromFields(int year, int month, int day, int hour, int minute,
                                             int second, int microsecond) {
    if (year < minYear || year > maxYear) return std::nullopt;
    if (month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
    if (second < 0 || second > 59) return std::nullopt;
    if (microsecond < 0 || microsecond >= microsecondsPerSecond) return std::nullopt;
    // The day number is 64-bit, which carries the whole sum into 64 bits; seconds over this range
    // would not fit in 32.
    const int64_t seconds =
        DaysFromCivil(year, month, day) * 86'400 + hour * 3'600 + minute * 60 + second;
    return DateTime(seconds * microsecondsPerSecond + microsecond);
}

std::optional<DateTime> DateTime::FromMicroseconds(int64_t sinceStart) {
    if (sinceStart < 0 || sinceStart > maxMicros) return std::nullopt;
    return DateTime(sinceStart);
}

DateTime DateTime::Max() {
    return DateTime(maxMicros);
}

DateTime::Civil DateTime::Date() const {
    // The inverse of DaysFromCivil.
    const int64_t z = micros_ / microsPerDay + 719'468 - 719'162;
    const int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const int64_t dayOfEra = z - era * 146'097;
    // Takes out the leap days before dividing by 365. Day 1460 is the 29 February that ends year
    // 3: 1460 - 1 = 1459 gives 3, where a bare division would already say 4.
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1'460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula: day 30 gives 152 / 153 = 0, still March, and day 31 gives 157 /
    // 153 = 1, April.
    const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month =
        static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

int DateTime::Year() const {
    return Date().year;
}
int DateTime::Month() const {
    return Date().month;
}
int DateTime::Day() const {
    return Date().day;
}

int DateTime::Hour() const {
    return static_cast<int>(micros_ % microsPerDay / (3'600 * microsecondsPerSecond));
}

int DateTime::Minute() const {
    return static_cast<int>(micros_ / (60 * microsecondsPerSecond) % 60);
}

int DateTime::Second() const {
    return static_cast<int>(micros_ / microsecondsPerSecond % 60);
}

int DateTime::Microsecond() const {
    return static_cast<int>(micros_ % microsecondsPerSecond);
}

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((micros_ / microsPerDay + 1) % 7);
}

DateTime DateTime::AddMicroseconds(int64_t microseconds) const {
    // Compared against the room left on each side, which cannot overflow.
    if (microseconds > 0 && microseconds > maxMicros - micros_) return Max();
    if (microseconds < 0 && microseconds < -micros_) return Min();
    return DateTime(micros_ + microseconds);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // NaN fails both comparisons below and would reach the integer cast, whose result is then
    // undefined.
    if (std::isnan(seconds)) return *this;
    const double micros = std::round(seconds * static_cast<double>(microsecondsPerSecond));
    // A step wider than the whole range clamps before the cast could overflow.
    if (micros >= static_cast<double>(maxMicros)) return AddMicroseconds(maxMicros);
    // Infinities are caught by these two limits as well. A step of the full range reaches the end
    // from any moment: Max() less maxMicros is exactly Min().
    if (micros <= -static_cast<double>(maxMicros)) return AddMicroseconds(-maxMicros);
    return AddMicroseconds(static_cast<int64_t>(micros));
}

}  // namespace engine
