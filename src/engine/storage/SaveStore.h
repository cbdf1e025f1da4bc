#pragma once
// The player's progress: int32 values and texts under keys in one encrypted file that survives
// crashes, damage and a wrong password without losing what the player had. Main loop only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/storage/SaveCipher.h"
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

    int32_t LoadInt(std::string_view key, int32_t defaultValue);
    std::string LoadText(std::string_view key, std::string_view defaultValue);
    bool HasKey(std::string_view key);

    // Each save rewrites the whole file. False (with an error logged) when the value could not be
    // written; the value is still kept for the rest of the session.
    bool SaveInt(std::string_view key, int32_t value);
    bool SaveText(std::string_view key, std::string_view value);

    // True once any save has been written: the file, its backup or a damaged file kept aside.
    bool Exists() const;
    // False when this session must not write the file (wrong password, unreadable file, bad
    // settings); saves are refused with an error line.
    bool CanWrite();

    const SaveSettings& Settings() const { return settings_; }
    std::filesystem::path BackupPath() const;

private:
    using Value = std::variant<int32_t, std::string>;
    enum class State { Unloaded, Fresh, Loaded, Locked };
    enum class Outcome { Loaded, Missing, Damaged, Locked };

    void EnsureLoaded();
    Outcome LoadFile(const std::filesystem::path& file);
    Outcome Damaged(const std::filesystem::path& file, const std::string& reason);
    Outcome Lock(std::string reason);
    bool KeyFor(std::string_view salt, int iterations);
    bool Store(std::string_view key, Value value);
    bool Write();

    SaveSettings settings_;
    State state_ = State::Unloaded;
    std::string lockReason_;
    std::map<std::string, Value, std::less<>> values_;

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
};

}  // namespace engine
