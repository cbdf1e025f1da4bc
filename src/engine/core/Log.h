#pragma once
// The game's information and error log: plain lines on standard error, no prefix, so the game's
// own texts appear exactly as written. The terminal shows the errors, and the information lines
// only when asked (--verbose); a sink (tests, the log capture) gets every line.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

// A name in double quotes, for log lines. Built by appending: g++ 12 warns falsely
// (-Wrestrict) on "\"" + std::string(...).
inline std::string Quoted(std::string_view name) {
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted += '"';
    quoted += name;
    quoted += '"';
    return quoted;
}

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Error(std::string_view line);

    // Replaces where lines go; an empty sink restores standard error. Returns the previous sink.
    static Sink SetSink(Sink sink);

    // Whether information lines reach the terminal (errors always do). Off unless asked.
    static void SetTerminalShowsInfo(bool show);
    static bool TerminalShowsInfo();
    // One line to standard error, if the terminal shows lines of its level, made printable.
    static void ToTerminal(LogLevel level, std::string_view line);
    // The text with every control character but line breaks and tabs written out (\x1b,
    // \u009b), and bytes that are not UTF-8 too: lines quote records, saves and level files from
    // anywhere, which must not retitle, clear or otherwise drive the terminal.
    static std::string Printable(std::string_view text);
};

// Collects every line logged while it lives (tests).
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    bool ContainsError(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

}  // namespace engine
