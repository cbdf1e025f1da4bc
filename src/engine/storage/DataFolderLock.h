#pragma once
// Keeps a second copy of the game off a data folder in use: two processes saving into one folder
// would replace each other's files. An advisory lock on the folder itself, held while this lives.

#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class Outcome { Held, InUse, Unavailable };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Makes the folder if needed (owner only) and locks it. InUse: another process holds it.
    // Unavailable: the folder cannot be made or opened (`error` says why); then the run goes on,
    // and its saves fail and are reported as such.
    Outcome Acquire(const std::filesystem::path& folder, std::string& error);
    bool Held() const { return fd_ >= 0; }
    void Release();

private:
    int fd_ = -1;
};

}  // namespace engine
