/*
 * Turns times and spans into text and reads times back without using the system's locale. Parse
 * walks the text with one position that the small readers move forward, and gives up at the first
 * mismatch. The stored pattern is the same in every language, while the countdown and seconds
 * texts take their signs and separator from the current culture.
 */
#include "progress/GiftTime.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/NumberText.h"
#include "game/Culture.h"

namespace {

// Reads exactly `digits` digits at `at`, moving past them.
bool ReadNumber(std::string_view text, size_t& at, size_t digits, int& value) {
    // On failure `at` stays where it was, though `value` may hold the digits read so far.
    if (at + digits > text.size()) return false;
    value = 0;
    for (size_t i = 0; i < digits; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    at += digits;
    return true;
}

bool ReadChar(std::string_view text, size_t& at, char expected) {
    if (at >= text.size() || text[at] != expected) return false;
    ++at;
    return true;
}

bool IsBlank(char c) {
    // The cast matters: isspace is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

void AppendPart(std::string& out, int64_t part) {
    if (part < 0) out += Culture::Current().negativeSign;
    // The sign is written apart from the digits, so padding looks at the size alone: -5 becomes
    // the culture's sign and "05".
    const int64_t magnitude = part < 0 ? -part : part;
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
}

}  // namespace

std::string GiftTime::Format(const engine::DateTime& time) {
    // A four-digit year takes 19 characters and the terminator; snprintf cuts off anything that
    // would not fit.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.Year(), time.Month(),
                  time.Day(), time.Hour(), time.Minute(), time.Second());
    return text;
}

std::optional<engine::DateTime> GiftTime::Parse(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, at, 4, year) || !ReadChar(text, at, '-') ||
        !ReadNumber(text, at, 2, month) || !ReadChar(text, at, '-') ||
        !ReadNumber(text, at, 2, day)) {
        return std::nullopt;
    }
    // A failed ReadChar does not move, so both separators are tried at the same place.
    if (!ReadChar(text, at, ' ') && !ReadChar(text, at, 'T')) return std::nullopt;
    if (!ReadNumber(text, at, 2, hour) || !ReadChar(text, at, ':') ||
        !ReadNumber(text, at, 2, minute) || !ReadChar(text, at, ':') ||
        !ReadNumber(text, at, 2, second)) {
        return std::nullopt;
    }
    // A fraction is read to the microsecond; further digits are dropped.
    int microsecond = 0;
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
        ++at;
        const size_t first = at;
        // The first digit is worth 100000 microseconds: ".25" gives 200000 + 50000 = 250000. After
        // six digits the scale is 0, so more digits add nothing.
        int scale = 100000;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            microsecond += (text[at] - '0') * scale;
            scale /= 10;
            ++at;
        }
        // A separator with no digit after it is refused.
        if (at == first) return std::nullopt;
    }
    // Leftover text makes the whole input invalid.
    if (at != text.size()) return std::nullopt;
    return engine::DateTime::FromFields(year, month, day, hour, minute, second, microsecond);
}

engine::DateTime GiftTime::WholeSeconds(const engine::DateTime& time) {
    return time.AddMicroseconds(-(time.Microseconds() % engine::DateTime::microsecondsPerSecond));
}

std::string GiftTime::FormatTime(double totalSeconds) {
    if (!std::isfinite(totalSeconds)) totalSeconds = 0;
    // Whole seconds toward zero, then the parts inside the last day, each with the span's sign.
    const double inDay = std::fmod(std::trunc(totalSeconds), 86400.0);
    const auto seconds = static_cast<int64_t>(inDay);
    std::string text;
    text.reserve(12);
    // Integer division cuts toward zero, so 3725 gives 1, 2 and 5, and -3725 gives -1, -2 and -5.
    AppendPart(text, seconds / 3600);
    text += ':';
    AppendPart(text, seconds / 60 % 60);
    text += ':';
    AppendPart(text, seconds % 60);
    return text;
}

std::string GiftTime::SecondsText(double seconds) {
    const Culture& culture = Culture::Current();
    std::string text;
    // Only the point and the minus are swapped; other characters pass through as they are.
    for (char c : engine::ShortestText(seconds)) {
        if (c == '.') {
            text += culture.decimalSeparator;
        } else if (c == '-') {
            text += culture.negativeSign;
        } else {
            text += c;
        }
    }
    return text;
}
