/*
 * Routes each log line to one destination. Info and Error both pass through Write, which hands the
 * raw line to the installed sink or, when none is set, to ToTerminal, where level filtering and
 * escaping take place. The sink and the info switch are shared by the whole process. LogCapture
 * installs itself as the sink and puts the earlier one back when destroyed, so nested captures
 * must end in reverse order of creation.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

// A function-local static is built on first use, so a line logged during another file's static
// initialization still finds a constructed sink.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

bool g_terminalShowsInfo = false;

void Write(LogLevel level, std::string_view line) {
    if (auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    Log::ToTerminal(level, line);
}

}  // namespace

void Log::SetTerminalShowsInfo(bool show) {
    g_terminalShowsInfo = show;
}

bool Log::TerminalShowsInfo() {
    return g_terminalShowsInfo;
}

void Log::ToTerminal(LogLevel level, std::string_view line) {
    if (level == LogLevel::Info && !g_terminalShowsInfo) return;
    const std::string printable = Printable(line);
    std::fwrite(printable.data(), 1, printable.size(), stderr);
    std::fputc('\n', stderr);
}

std::string Log::Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    // Writes the highest hex digit first: 0x1b with two digits shifts by 4, then 0, giving "1b".
    auto escape = [&](const char* prefix, unsigned value, int digits) {
        out += prefix;
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
            out += kHex[(value >> shift) & 0xf];
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7f) {
                escape("\\x", byte, 2);
            } else {
                out += static_cast<char>(byte);
            }
            ++i;
            continue;
        }
        // A whole UTF-8 sequence goes through as it is, unless it is a C1 control character.
        const int length = byte >= 0xf0 && byte <= 0xf4 ? 4
                           : byte >= 0xe0               ? (byte <= 0xef ? 3 : 0)
                           : byte >= 0xc2               ? 2
                                                        : 0;
        // Keeps the lead byte's payload bits; each following byte adds six. For e2 82 ac the point
        // grows from 0x2 to 0x82 to 0x20ac.
        unsigned point = length == 2 ? byte & 0x1fu : length == 3 ? byte & 0x0fu : byte & 0x07u;
        // The length check comes first so that the loop cannot read past the end of a cut-off
        // sequence.
        bool whole = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            whole = (next & 0xc0) == 0x80;
            point = (point << 6) | (next & 0x3fu);
        }
        // Overlong forms, surrogates and points beyond Unicode are not UTF-8 either.
        whole = whole &&
                !(length == 3 && (point < 0x800 || (point >= 0xd800 && point <= 0xdfff))) &&
                !(length == 4 && (point < 0x10000 || point > 0x10ffff));
        if (!whole) {
            // Only one byte is consumed, so a valid character right after a bad byte survives: c3
            // 41 becomes \xc3 followed by A.
            escape("\\x", byte, 2);
            ++i;
        } else if (point >= 0x80 && point <= 0x9f) {
            escape("\\u", point, 4);
            i += static_cast<std::size_t>(length);
        } else {
            out.append(text.substr(i, static_cast<std::size_t>(length)));
            i += static_cast<std::size_t>(length);
        }
    }
    return out;
}

void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

Log::Sink Log::SetSink(Sink sink) {
    // The moved-from slot has unspecified content until the next line assigns it.
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, which is why a capture cannot be copied.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        // The view may not outlive the call, so the text is copied.
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::ContainsError(std::string_view text) const {
    for (const auto& line : lines_) {
        if (line.level == LogLevel::Error && line.text == text) return true;
    }
    return false;
}

// Matches whole lines exactly, not substrings; Contains relies on this too.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& line : lines_) {
        if (line.text == text) ++n;
    }
    return n;
}

}  // namespace engine
