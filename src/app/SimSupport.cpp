/*
 * Ties two side effects to an object's lifetime, a folder on disk and the log's sink, each undone
 * by its destructor.
 */
#include "app/SimSupport.h"

#include <stdlib.h>

#include <cstdio>
#include <system_error>

namespace sim {

ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp fills in the X's in place; on failure path_ stays empty and the destructor removes
    // nothing.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

ErrorCounter::ErrorCounter()
    : previous_(engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
          if (level == engine::LogLevel::Error) ++errors_;
          std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
      })) {}

ErrorCounter::~ErrorCounter() {
    engine::Log::SetSink(previous_);
}

}  // namespace sim
