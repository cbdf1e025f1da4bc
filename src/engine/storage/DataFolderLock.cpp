/*
 * Holds an exclusive flock on a directory descriptor, and the open descriptor is itself the held
 * state. Acquire drops any earlier lock, ensures the folder, opens it and tries the lock once
 * without waiting; fd_ is set only on success, so Held stays false after every other outcome.
 */
#include "engine/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/storage/AtomicFile.h"

namespace engine {

DataFolderLock::~DataFolderLock() {
    Release();
}

// The source is left at -1, so its destructor does not close the descriptor, and with it the lock,
// that now belongs here.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void DataFolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the descriptor drops the lock
    fd_ = -1;
}

DataFolderLock::Outcome DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                std::string& error) {
    Release();
    if (!AtomicFile::EnsureFolder(folder, error)) return Outcome::Unavailable;
    // The folder itself carries the lock, so no file of ours is left behind in it.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        // errno is copied first because building the message may overwrite it.
        const int failure = errno;
        error = "cannot open the data folder " + folder.string() + ": " + std::strerror(failure);
        if (::access(folder.c_str(), W_OK | X_OK) == 0) {
            error +=
                "; it can be written but not locked, so another copy of the game could "
                "write there too";
            return Outcome::Refused;
        }
        return Outcome::Unavailable;
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of blocking; only a call
    // interrupted by a signal is tried again.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int failure = errno;
        ::close(fd);
        if (failure == EWOULDBLOCK) {
            error = "the data folder " + folder.string() + " is in use by another copy of the game";
            return Outcome::InUse;
        }
        error = "cannot lock the data folder " + folder.string() + ": " + std::strerror(failure);
        return Outcome::Unavailable;
    }
    fd_ = fd;
    return Outcome::Held;
}

}  // namespace engine
