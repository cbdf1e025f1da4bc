/*
 * Sends each log line to the installed sink if there is one, otherwise to standard error. Info and
 * Error both go through Write; SetSink swaps the sink and hands back the old one, which LogCapture
 * uses to collect lines and later restore what it found.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

// Built on first use, so a line logged during another file's static initialisation still finds a
// constructed sink.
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
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

// Captures may nest but must end in reverse order, since each puts back the sink it replaced.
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

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& line : lines_) {
        if (line.text == text) ++n;
    }
    return n;
}

}  // namespace engine
