#pragma once
// How the timed gifts write and read their last-open times, and the countdown's hh:mm:ss text:
// one fixed local pattern to whole seconds, so a save written in one language reads in another.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

class GiftTime {
public:
    // "yyyy-MM-dd HH:mm:ss", local time; the fraction of a second is dropped.
    static std::string Format(const engine::DateTime& time);
    // The written pattern, also with "T" between date and time, a fraction of a second and blanks
    // around it; empty for anything else or for a date that does not exist.
    static std::optional<engine::DateTime> Parse(std::string_view text);
    // The time as the file holds it: without its fraction of a second.
    static engine::DateTime WholeSeconds(const engine::DateTime& time);

    // The hours, minutes and seconds parts of a span, at least two digits each: whole days are
    // not shown (90061 s -> "01:01:01"). A negative span gives negative parts, as each part of
    // such a span is; a NaN or infinite span reads as none.
    static std::string FormatTime(double totalSeconds);
    // The shortest decimal text with its fraction, in the current culture ("3600.5").
    static std::string SecondsText(double seconds);
};
