#pragma once
// The player's progress: int32 values and texts under keys in one encrypted file that survives
// crashes, damage and a wrong password without losing what the player had. Saves made during an
// open batch (the engine opens one for each frame) are written once, when it closes. Main loop
// only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/SaveCipher.h"
#include "engine/storage/SavePayload.h"
#include "engine/storage/SaveSettings.h"

namespace engine {

class SaveStore {
public:
    // Nothing is read until the first load or save asks for it; nothing is written until the
    // first save.
    explicit SaveStore(SaveSettings settings);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // The process-wide store of the file these settings name, made on first use, so that every
    // save and load of the game shares one loaded file and one derived key.
    static SaveStore& For(const SaveSettings& settings);
    // Drops every store made by For(): the next use reads the files again as a new process would.
    // References obtained earlier dangle afterwards.
    static void ForgetAll();

    // Starts deriving the key the first load or save will need (the file's, or a new file's)
    // on a thread of its own at the lowest priority, so that it is ready by then instead of
    // costing that frame; the load or save waits for it if it is not. Once per store.
    void PrepareKey();

    int32_t LoadInt(std::string_view key, int32_t defaultValue);
    std::string LoadText(std::string_view key, std::string_view defaultValue);
    bool HasKey(std::string_view key);

    // Each save rewrites the whole file, at once or, while a batch is open, when it closes. False
    // (with an error logged) when the value was refused or could not be written at once; the
    // value is still kept for the rest of the session.
    bool SaveInt(std::string_view key, int32_t value);
    bool SaveText(std::string_view key, std::string_view value);

    // Writes the values saved since the last write, if any. False (logged) when that failed.
    bool Flush();
    bool HasPendingWrites() const { return pending_; }
    // Why a save of this session was lost (the first reason), or empty while none was.
    const std::string& Failure() const { return failure_; }

    // A save that was lost: the file, and the reason in a few words for the player (the log has
    // the whole story).
    struct LostSave {
        std::filesystem::path file;
        std::string reason;
    };
    // Batches nest; saves made while one is open wait for the outermost one to close, which
    // writes every store with pending values once, with the last value of each key. Closing
    // returns the stores whose first lost save was found since the last close (each is told
    // once per session).
    static void OpenBatch();
    static std::vector<LostSave> CloseBatch();
    static bool BatchOpen();

    // The largest save file the store reads or writes: far above what the game keeps, far below
    // what would cost a launch its memory or its time.
    static constexpr size_t kMaxFileSize = 256 * 1024;

    // True once any save has been written: the file, its backup or a damaged file kept aside.
    bool Exists() const;
    // False when this session must not write the file (wrong password, unreadable file, bad
    // settings); saves are refused with an error line.
    bool CanWrite();

    const SaveSettings& Settings() const { return settings_; }
    std::filesystem::path BackupPath() const;

private:
    using Value = SavePayload::Value;
    enum class State { Unloaded, Fresh, Loaded, Locked };
    enum class Outcome { Loaded, Missing, Damaged, Locked };

    void EnsureLoaded();
    Outcome LoadFile(const std::filesystem::path& file);
    Outcome Damaged(const std::filesystem::path& file, const std::string& reason);
    Outcome Lock(std::string reason);
    bool KeyFor(std::string_view salt, int iterations);
    bool Store(std::string_view key, Value value);
    bool Write();
    void NoteFailure(std::string reason);

    SaveSettings settings_;
    State state_ = State::Unloaded;
    std::string lockReason_;
    SavePayload::Values values_;
    // Saved values not yet on disk (a batch is open).
    bool pending_ = false;
    std::string failure_;
    bool failureTold_ = false;

    // The salt and iteration count of the file on disk (empty salt: no file yet).
    std::string fileSalt_;
    int fileIterations_ = 0;
    // Whether save.gfs on disk is the last good file, and so becomes the backup on the next write.
    bool fileIsGood_ = false;

    // The key for one salt, derived once.
    bool hasKey_ = false;
    std::string keySalt_;
    int keyIterations_ = 0;
    SaveCipher::Key key_{};
    // A key being derived ahead, for the file on disk or for the file not made yet (`fresh`).
    struct PreparedKey;
    std::unique_ptr<PreparedKey> prepared_;
    // The prepared key, if it is for this salt (waiting for it).
    bool TakePrepared(std::string_view salt, int iterations);
};

}  // namespace engine
