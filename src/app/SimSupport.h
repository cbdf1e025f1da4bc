#pragma once
// What the gridfire-sim commands share: strict number parsing, a data folder of their own for a
// run given none, and a count of the error lines a run logs.

#include <charconv>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace sim {

// The whole text as a number, nothing left over.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// A fresh temporary folder, removed with everything in it afterwards; empty when none could be
// made.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Counts the error lines while it lives and still writes every line to standard error.
class ErrorCounter {
public:
    ErrorCounter();
    ~ErrorCounter();
    ErrorCounter(const ErrorCounter&) = delete;
    ErrorCounter& operator=(const ErrorCounter&) = delete;
    int Errors() const { return errors_; }

private:
    int errors_ = 0;
    engine::Log::Sink previous_;
};

}  // namespace sim
