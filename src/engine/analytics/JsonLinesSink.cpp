#include "engine/analytics/JsonLinesSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

JsonLinesSink::JsonLinesSink(std::filesystem::path file) : file_(std::move(file)) {}

std::unique_ptr<JsonLinesSink> JsonLinesSink::InDataDir(const std::filesystem::path& dataDir) {
    return std::make_unique<JsonLinesSink>(dataDir / kFileName);
}

std::string JsonLinesSink::UtcTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto sinceEpoch = time.time_since_epoch();
    // Rounds down rather than towards zero, so the milliseconds stay within 0 to 999 even before
    // 1970: -0.25 s becomes second -1 and 750 ms.
    auto wholeSeconds = floor<seconds>(sinceEpoch);
    const auto millis = duration_cast<milliseconds>(sinceEpoch - wholeSeconds).count();
    std::time_t stamp = static_cast<std::time_t>(wholeSeconds.count());
    std::tm utc{};
    gmtime_r(&stamp, &utc);
    char text[40];
    const size_t size = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + size, sizeof text - size, ".%03dZ", static_cast<int>(millis));
    return text;
}

std::filesystem::path JsonLinesSink::PreviousFile() const {
    std::filesystem::path previous = file_;
    // += extends the file name itself, where / would have made a path below it.
    previous += ".1";
    return previous;
}

int JsonLinesSink::OpenForAppend(size_t bytes) {
    std::string error;
    if (!AtomicFile::EnsureFolder(file_.parent_path(), error)) {
        Log::Error("Analytics: " + error);
        return -1;
    }
    // Whatever is planted under the file's name (a link, a pipe) is never written through.
    auto open = [&] {
        return ::open(file_.c_str(),
                      O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    };
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = open();
        if (fd < 0) {
            Log::Error(
                "Analytics: cannot open " + file_.string() + ": " +
                (errno == ELOOP ? "it is a link, which is not followed" : std::strerror(errno)));
            return -1;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            Log::Error("Analytics: " + file_.string() + " is not a plain file; not writing to it");
            return -1;
        }
        // The mode given to open() is masked by the umask: the reports are the player's alone.
        if ((info.st_mode & 07777) != 0600) ::fchmod(fd, 0600);
        if (info.st_size == 0 || static_cast<uint64_t>(info.st_size) + bytes <= kMaxFileSize) {
            return fd;
        }
        // Full: it becomes the previous file (replacing the one before) and a new one starts.
        ::close(fd);
        if (::rename(file_.c_str(), PreviousFile().c_str()) != 0) {
            Log::Error("Analytics: cannot move " + file_.string() +
                       " aside: " + std::strerror(errno));
            return -1;
        }
    }
    return -1;
}

void JsonLinesSink::Write(const AnalyticsReport& report) {
    // The report's fields sit beside time and event in one flat object, so a field with either of
    // those names would replace it.
    nlohmann::json line = nlohmann::json::object();
    line["time"] = UtcTime(report.time);
    line["event"] = report.event;
    if (report.fields.is_object()) {
        for (const auto& [key, value] : report.fields.items()) line[key] = value;
    }
    // A level name that is not UTF-8 is written with replacement characters rather than lost.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    const int fd = OpenForAppend(text.size());
    if (fd < 0) return;
    // O_APPEND puts every part of the line at the end, after whatever was there.
    size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the line: after 60 of 100 bytes, the next round sends the
        // 40 from offset 60.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Log::Error("Analytics: cannot write " + file_.string() + ": " +
                       (n < 0 ? std::strerror(errno) : "nothing was written"));
            break;
        }
        done += static_cast<size_t>(n);
    }
    ::close(fd);
}

}  // namespace engine
