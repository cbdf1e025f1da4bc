#pragma once
// Keeps a second copy of the game off a data folder in use: two processes saving into one folder
// would replace each other's files. An advisory lock on the folder itself, held while this lives.

#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class Outcome { Held, InUse, Refused, Unavailable };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Makes the folder if needed (owner only) and locks it. InUse: another process holds it.
    // Refused: the folder can be written but not locked (it cannot be read, mode 0300): a second
    // copy could run on it too, so no copy does. Unavailable: the folder cannot be made, opened
    // or written (`error` says why); then the run goes on, and its saves fail and are reported.
    Outcome Acquire(const std::filesystem::path& folder, std::string& error);
    bool Held() const { return fd_ >= 0; }
    void Release();

private:
    int fd_ = -1;
};

}  // namespace engine
