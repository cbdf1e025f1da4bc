#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

std::string Failure(std::string_view what, const std::filesystem::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + Reason(error);
}

bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::atomic<uint64_t> durableChanges{0};

// A rename is only durable once the folder that holds the names is on disk too.
void SyncFolder(const std::filesystem::path& folder) {
    durableChanges.fetch_add(1, std::memory_order_relaxed);
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string AtomicFile::WhatItIs(unsigned mode) {
    switch (mode & S_IFMT) {
        case S_IFREG:
            return "is a file";
        case S_IFDIR:
            return Reason(EISDIR);  // as the system says it everywhere else
        case S_IFIFO:
            return "is a FIFO";
        case S_IFSOCK:
            return "is a socket";
        case S_IFCHR:
        case S_IFBLK:
            return "is a device";
        case S_IFLNK:
            return "is a link";
    }
    return "is not a file";
}

AtomicFile::ReadResult AtomicFile::Read(const std::filesystem::path& file, size_t maxBytes) {
    ReadResult result;
    // Without blocking: a FIFO in the file's place would otherwise hang the game in open()
    // until something writes to it. Only a plain file is read.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        int error = errno;
        // ENOTDIR: a file stands where a folder on the path should be, so this file cannot exist.
        const bool missing = error == ENOENT || error == ENOTDIR;
        result.status = missing ? ReadResult::Status::Missing : ReadResult::Status::Failed;
        struct stat info {};
        // A socket cannot be opened at all (ENXIO): said as what it is too.
        if (error == ENXIO && ::stat(file.c_str(), &info) == 0) {
            result.error = "cannot read " + file.string() + ": " + WhatItIs(info.st_mode);
        } else if (!missing) {
            result.error = Failure("cannot read", file, error);
        }
        return result;
    }
    auto fail = [&](ReadResult::Status status, std::string error) {
        ::close(fd);
        result.status = status;
        result.error = std::move(error);
        result.bytes.clear();
        return result;
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return fail(ReadResult::Status::Failed, Failure("cannot read", file, errno));
    if (!S_ISREG(info.st_mode)) {
        return fail(ReadResult::Status::Failed,
                    "cannot read " + file.string() + ": " + WhatItIs(info.st_mode));
    }
    auto tooLarge = [&] {
        return fail(ReadResult::Status::TooLarge,
                    file.string() + " holds more than " + std::to_string(maxBytes) + " bytes");
    };
    // A file that grows while it is read is still cut off at the limit below.
    if (static_cast<uint64_t>(info.st_size) > maxBytes) return tooLarge();
    result.bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(ReadResult::Status::Failed, Failure("cannot read", file, errno));
        }
        if (n == 0) break;
        if (static_cast<size_t>(n) > maxBytes - result.bytes.size()) return tooLarge();
        result.bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    result.status = ReadResult::Status::Ok;
    return result;
}

bool AtomicFile::EnsureFolder(const std::filesystem::path& folder, std::string& error) {
    if (folder.empty()) return true;
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    // Made one level at a time with mkdir's own mode, so that no folder of the player's data is
    // ever open to others, not even between its making and a chmod. The player's data folder is
    // the player's alone, as XDG asks of folders it creates.
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) == 0) {
            // mkdir's mode is masked by the umask; a mask that takes the owner's bits away would
            // leave a folder the game cannot use.
            ::chmod(made.c_str(), 0700);
            continue;
        }
        const int failure = errno;
        if (failure == EEXIST && std::filesystem::is_directory(made, ec)) continue;
        error = "cannot create folder " + folder.string() + ": " +
                Reason(failure == EEXIST ? ENOTDIR : failure);
        return false;
    }
    return true;
}

std::filesystem::path AtomicFile::TempPath(const std::filesystem::path& file) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    return temp;
}

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view bytes,
                       const std::filesystem::path& backup, std::string& error, bool ownerOnly) {
    const std::filesystem::path folder = file.parent_path();
    if (!EnsureFolder(folder, error)) return false;

    // A temporary file left by an interrupted write is replaced; made afresh (never through a
    // link someone left in its place) so the new file gets our own mode.
    const std::filesystem::path temp = TempPath(file);
    ::unlink(temp.c_str());
    const mode_t mode = ownerOnly ? 0600 : 0644;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 && errno == EEXIST) {
        if (!MoveObstacleAside(temp, error)) return false;
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    }
    if (fd < 0) {
        error = Failure("cannot create", temp, errno);
        return false;
    }
    // open()'s mode is masked by the umask: a mask that takes the owner's reading away would
    // make a save the next launch cannot read.
    ::fchmod(fd, mode);
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        error = Failure("cannot write", temp, errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        error = Failure("cannot write", temp, errno);
        ::unlink(temp.c_str());
        return false;
    }

    bool fileMoved = false;
    if (!backup.empty()) {
        struct stat info {};
        if (::stat(file.c_str(), &info) == 0) {
            // A hard link keeps the old file as the backup while `file` itself never goes
            // missing; where links are not supported the old file is moved instead.
            if (::unlink(backup.c_str()) != 0 && errno != ENOENT &&
                !MoveObstacleAside(backup, error)) {
                ::unlink(temp.c_str());
                return false;
            }
            if (::link(file.c_str(), backup.c_str()) != 0) {
                if (::rename(file.c_str(), backup.c_str()) != 0) {
                    error = Failure("cannot keep backup", backup, errno);
                    ::unlink(temp.c_str());
                    return false;
                }
                fileMoved = true;
            }
        }
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        int renameError = errno;
        if (fileMoved) ::rename(backup.c_str(), file.c_str());
        error = Failure("cannot replace", file, renameError);
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool AtomicFile::MoveObstacleAside(const std::filesystem::path& path, std::string& error) {
    // What stands in the way (a folder, most likely) is kept, as damage is, never deleted.
    std::string why;
    const std::filesystem::path aside = KeepAside(path, why);
    if (aside.empty()) {
        error = "cannot replace " + path.string() + ": " + why;
        return false;
    }
    return true;
}

std::filesystem::path AtomicFile::KeepAside(const std::filesystem::path& file, std::string& error) {
    const std::string base =
        file.string() + ".damaged-" + UtcStamp(std::chrono::system_clock::now());
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        std::filesystem::path target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // link() refuses an existing name, so an earlier damaged file is never replaced.
        if (::link(file.c_str(), target.c_str()) == 0) {
            ::unlink(file.c_str());
            SyncFolder(file.parent_path());
            return target;
        }
        if (errno == EEXIST) continue;
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) continue;
        if (::rename(file.c_str(), target.c_str()) == 0) {
            SyncFolder(file.parent_path());
            return target;
        }
        error = Failure("cannot move aside", file, errno);
        return {};
    }
    error = "cannot move aside " + file.string() + ": too many damaged files of that name";
    return {};
}

uint64_t AtomicFile::DurableChanges() {
    return durableChanges.load(std::memory_order_relaxed);
}

std::string AtomicFile::UtcStamp(std::chrono::system_clock::time_point time) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace engine
