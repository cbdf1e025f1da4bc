#pragma once
// Bounded whole-file reads and crash-safe writes for the small files the game keeps on the device
// (save, prefs, settings, levels), and the keep-aside of a damaged file so that nothing the
// player had is ever deleted.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    struct ReadResult {
        enum class Status { Ok, Missing, Failed, TooLarge };
        Status status = Status::Missing;
        std::string bytes;
        std::string error;  // why it failed, for a log line
    };

    // The whole of `file`, unless it holds more than `maxBytes` (TooLarge: nothing of it is kept,
    // and no more than that is ever read) or is not a plain file (Failed: "... is a FIFO"). It
    // never blocks on what stands in the file's place.
    static ReadResult Read(const std::filesystem::path& file, size_t maxBytes);

    // Writes `bytes` to `file` so that a crash leaves either the old or the new file, never a mix:
    // file.tmp is written and synced, then renamed over `file`, then the folder is synced. With a
    // non-empty `backup`, the file being replaced is kept there first (its previous good state).
    // Creates the folder if needed. `ownerOnly` makes a new file readable by its owner alone.
    // On failure returns false with `error` set.
    static bool Write(const std::filesystem::path& file, std::string_view bytes,
                      const std::filesystem::path& backup, std::string& error,
                      bool ownerOnly = true);

    // Creates `folder` and its parents if missing, each one it makes readable by its owner alone
    // whatever the umask.
    static bool EnsureFolder(const std::filesystem::path& folder, std::string& error);

    static std::filesystem::path TempPath(const std::filesystem::path& file);

    // What a file mode is, for messages: "is a FIFO", "is a device", "Is a directory", ...
    static std::string WhatItIs(unsigned mode);

    // Moves `file` to file.damaged-<UTC time> (with -2, -3... if that name is taken, so an
    // earlier damaged file is never replaced). Returns the new path, or empty with `error` set.
    static std::filesystem::path KeepAside(const std::filesystem::path& file, std::string& error);

    // How many writes and keep-asides have reached the disk so far in this process: where the
    // disk is a copy to be flushed (the browser's IndexedDB), a change says when to flush.
    static uint64_t DurableChanges();

    // Keeps aside whatever stands where a file is to be written and cannot simply be removed
    // (a folder in the backup's place); false with `error` set when it cannot be moved either.
    static bool MoveObstacleAside(const std::filesystem::path& path, std::string& error);

    // "20261223T143000Z"
    static std::string UtcStamp(std::chrono::system_clock::time_point time);
};

}  // namespace engine
