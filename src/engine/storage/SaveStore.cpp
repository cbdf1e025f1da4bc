/*
 * Keeps saved values in a map in memory and mirrors them to an encrypted file with one backup. The
 * first load or save runs EnsureLoaded, which tries the file, then the backup, and ends in a state
 * that either permits writing or locks the store. A save changes the map first, then rewrites the
 * whole file, or marks it pending until CloseBatch flushes it. Reading and writing both get their
 * key from KeyFor, which can use one that PrepareKey began earlier. The batch depth and the store
 * lists are shared without locks, so calls must stay on one thread.
 */
#include "engine/storage/SaveStore.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonValues.h"
#include "engine/storage/SaveFile.h"

namespace engine {
namespace {

// A reference handed out by For() stays valid while other files are added, since the stores
// themselves do not move.
std::map<std::string, std::unique_ptr<SaveStore>>& Stores() {
    static std::map<std::string, std::unique_ptr<SaveStore>> stores;
    return stores;
}

int g_batchDepth = 0;

// Every store alive, made by For() or not, so that closing a batch writes each one. Never
// destroyed: the stores of For() go at exit, after any static of this file.
std::vector<SaveStore*>& Live() {
    static auto* live = new std::vector<SaveStore*>();
    return *live;
}

// AtomicFile's messages end in the system's own words ("...: Permission denied"), which are
// what a player can act on; the path is in the log line.
std::string Cause(const std::string& error) {
    // The last separator counts: "a: b: Permission denied" gives "Permission denied". A message
    // without one is returned whole.
    const size_t colon = error.rfind(": ");
    return colon == std::string::npos ? error : error.substr(colon + 2);
}

}  // namespace

// Shared with the derivation thread, which reads salt and iterations and writes ok and key. Until
// that thread is joined, the owner may read the first two but must not change them, nor touch the
// other two. An empty salt means the key has already been taken.
struct SaveStore::PreparedKey {
    std::string salt;
    int iterations = 0;
    bool fresh = false;
    bool ok = false;
    SaveCipher::Key key{};
    std::thread thread;
};

SaveStore::SaveStore(SaveSettings settings) : settings_(std::move(settings)) {
    Live().push_back(this);
}

// The order matters: Flush may still need the prepared key, and the thread writes into prepared_,
// so it is joined before that memory is wiped and freed.
SaveStore::~SaveStore() {
    // A store dropped with values still unwritten writes them rather than lose them.
    if (pending_) Flush();
    std::erase(Live(), this);
    if (prepared_) {
        if (prepared_->thread.joinable()) prepared_->thread.join();
        SaveCipher::Wipe(prepared_->key);
    }
    SaveCipher::Wipe(key_);
}

void SaveStore::PrepareKey() {
    if (prepared_ || hasKey_ || settings_.password.empty()) return;
    auto prepared = std::make_unique<PreparedKey>();
    // The salt the first load will meet: the file's, else its backup's, else a new file's.
    for (const std::filesystem::path& file : {settings_.file, BackupPath()}) {
        // Only the header matters here; LoadFile decides later whether the contents are sound. If
        // it then falls back to a backup with another salt, TakePrepared declines and KeyFor
        // derives a key on the spot.
        const AtomicFile::ReadResult read = AtomicFile::Read(file, kMaxFileSize);
        if (read.status != AtomicFile::ReadResult::Status::Ok) continue;
        SaveFile::Header header;
        std::string reason;
        if (!SaveFile::ReadHeader(read.bytes, header, reason)) continue;
        prepared->salt = header.salt;
        prepared->iterations = header.iterations;
        break;
    }
    if (prepared->salt.empty()) {
        // On failure prepared_ stays null, and the first save asks for a salt again in Write.
        if (!SaveCipher::RandomBytes(SaveCipher::kSaltSize, prepared->salt)) return;
        prepared->iterations = settings_.iterations;
        prepared->fresh = true;
    }
    // The thread works through this raw pointer, which stays valid when the unique_ptr is moved
    // into prepared_ below. The password is copied into the thread, so it never reads settings_.
    PreparedKey* job = prepared.get();
    if constexpr (!kHasThreads) {
        // No thread to derive it on (the browser): now, before the first frame.
        job->ok = SaveCipher::DeriveKey(settings_.password, job->salt, job->iterations, job->key);
    } else {
        job->thread = std::thread([job, password = settings_.password] {
#if defined(__linux__)
            // Linux gives each thread its own niceness: the frames go first.
            setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
#endif
            job->ok = SaveCipher::DeriveKey(password, job->salt, job->iterations, job->key);
            SaveCipher::EndThread();
        });
    }
    prepared_ = std::move(prepared);
}

// True means that the prepared key was meant for this salt and count, not that deriving it worked;
// hasKey_ tells that. Clearing the salt stops a second match on the wiped key, while prepared_
// itself stays set and so keeps PrepareKey from starting again.
bool SaveStore::TakePrepared(std::string_view salt, int iterations) {
    if (!prepared_ || prepared_->salt != salt || prepared_->iterations != iterations) return false;
    if (prepared_->thread.joinable()) prepared_->thread.join();
    hasKey_ = prepared_->ok;
    key_ = prepared_->key;
    keySalt_ = prepared_->salt;
    keyIterations_ = iterations;
    SaveCipher::Wipe(prepared_->key);
    prepared_->salt.clear();
    return true;
}

void SaveStore::OpenBatch() {
    ++g_batchDepth;
}

bool SaveStore::BatchOpen() {
    return g_batchDepth > 0;
}

// From depth 2 the call only drops to 1 and returns an empty list; from 1 it goes on to write.
// Failures are collected whatever Flush returned, so a save refused by a locked store, or a failed
// write outside a batch, is reported here too.
std::vector<SaveStore::LostSave> SaveStore::CloseBatch() {
    std::vector<LostSave> lost;
    if (g_batchDepth > 0 && --g_batchDepth > 0) return lost;
    for (SaveStore* store : Live()) {
        store->Flush();
        if (!store->failure_.empty() && !store->failureTold_) {
            store->failureTold_ = true;
            lost.push_back({store->settings_.file, store->failure_});
        }
    }
    return lost;
}

bool SaveStore::Flush() {
    if (!pending_) return true;
    // Cleared before the write, so a failing disk is not tried again at every batch close. The
    // values stay in the map and go out with the next successful write.
    pending_ = false;
    return Write();
}

void SaveStore::NoteFailure(std::string reason) {
    if (failure_.empty()) failure_ = std::move(reason);
}

// Paths are compared as normalised text, without asking the disk: "saves/./save.gfs" and
// "saves/save.gfs" share a store, a relative and an absolute spelling do not.
SaveStore& SaveStore::For(const SaveSettings& settings) {
    auto& stores = Stores();
    const std::string name = settings.file.lexically_normal().string();
    auto found = stores.find(name);
    if (found == stores.end()) {
        found = stores.emplace(name, std::make_unique<SaveStore>(settings)).first;
    } else if (found->second->settings_.password != settings.password ||
               found->second->settings_.iterations != settings.iterations) {
        Log::Error("Save file " + name +
                   " is already open with other settings; keeping the first ones");
    }
    return *found->second;
}

// Each store's destructor first writes its pending values and waits for its derivation thread.
void SaveStore::ForgetAll() {
    Stores().clear();
}

std::filesystem::path SaveStore::BackupPath() const {
    std::filesystem::path backup = settings_.file;
    backup += ".bak";
    return backup;
}

// Looks only at the disk, without loading anything or needing a key. For "save.gfs" it also
// accepts names that begin with "save.gfs.damaged-" or "save.gfs.bak.damaged-".
bool SaveStore::Exists() const {
    std::error_code ec;
    if (std::filesystem::exists(settings_.file, ec) || std::filesystem::exists(BackupPath(), ec)) {
        return true;
    }
    const std::filesystem::path folder =
        settings_.file.has_parent_path() ? settings_.file.parent_path() : ".";
    const std::string name = settings_.file.filename().string();
    const std::string damaged = name + ".damaged-";
    const std::string damagedBackup = name + ".bak.damaged-";
    std::filesystem::directory_iterator entry(folder, ec);
    // A folder that cannot be opened or read further sets ec, which ends the loop and counts as no
    // save found.
    for (; !ec && entry != std::filesystem::directory_iterator(); entry.increment(ec)) {
        const std::string entryName = entry->path().filename().string();
        if (entryName.starts_with(damaged) || entryName.starts_with(damagedBackup)) return true;
    }
    return false;
}

// May cost a full load and the wait for a key, since only a load attempt shows whether the store
// is locked.
bool SaveStore::CanWrite() {
    EnsureLoaded();
    return state_ != State::Locked;
}

int32_t SaveStore::LoadInt(std::string_view key, int32_t defaultValue) {
    EnsureLoaded();
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    // A value of the other kind gives the default but stays in the map, so later writes carry it
    // on until a save replaces it.
    if (const auto* value = std::get_if<int32_t>(&found->second)) return *value;
    Log::Error("Save key " + Quoted(key) + " holds a text, not an integer; using the default");
    return defaultValue;
}

std::string SaveStore::LoadText(std::string_view key, std::string_view defaultValue) {
    EnsureLoaded();
    auto found = values_.find(key);
    if (found == values_.end()) return std::string(defaultValue);
    if (const auto* value = std::get_if<std::string>(&found->second)) return *value;
    Log::Error("Save key " + Quoted(key) + " holds an integer, not a text; using the default");
    return std::string(defaultValue);
}

bool SaveStore::HasKey(std::string_view key) {
    EnsureLoaded();
    return values_.find(key) != values_.end();
}

bool SaveStore::SaveInt(std::string_view key, int32_t value) {
    return Store(key, value);
}

bool SaveStore::SaveText(std::string_view key, std::string_view value) {
    if (!IsJsonText(value)) {
        Log::Error("Save of " + Quoted(key) + " refused: the text is not valid UTF-8");
        return false;
    }
    return Store(key, std::string(value));
}

bool SaveStore::Store(std::string_view key, Value value) {
    if (!IsJsonText(key)) {
        Log::Error("Save refused: a key is not valid UTF-8");
        return false;
    }
    // Loading must come first, because it replaces or clears the whole map and would drop a value
    // set before it. The value then goes in ahead of the lock check, so loads in this session see
    // it even when the file may not be written.
    EnsureLoaded();
    auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        found->second = std::move(value);
    }
    if (state_ == State::Locked) {
        Log::Error("Save of " + Quoted(key) + " to " + settings_.file.string() +
                   " refused: " + lockReason_);
        NoteFailure(lockReason_);
        return false;
    }
    if (BatchOpen()) {
        pending_ = true;
        return true;
    }
    return Write();
}

void SaveStore::EnsureLoaded() {
    if (state_ != State::Unloaded) return;
    if (std::string problem = settings_.Problem(); !problem.empty()) {
        Log::Error("Save file " + settings_.file.string() + " cannot be used: " + problem +
                   "; playing on defaults");
        Lock("unusable save settings");
        return;
    }
    // Fresh is what remains when neither file gives values and nothing locks: an empty map and no
    // file salt, so the first Write creates one. LoadFile replaces it with Loaded or Locked.
    state_ = State::Fresh;
    const Outcome main = LoadFile(settings_.file);
    if (main == Outcome::Loaded) {
        fileIsGood_ = true;
        return;
    }
    // The backup is not tried after a lock: loading it would set Loaded, and the next save would
    // overwrite a file that must be left alone.
    if (main == Outcome::Locked) return;

    const std::filesystem::path backup = BackupPath();
    const Outcome fallback = LoadFile(backup);
    // fileIsGood_ stays false on this path, so the next write does not turn the main file into the
    // backup.
    if (fallback == Outcome::Loaded) {
        Log::Info("Save file " + settings_.file.string() + " restored from its backup " +
                  backup.string());
    } else if (fallback != Outcome::Locked && main == Outcome::Damaged) {
        Log::Info("Save file " + settings_.file.string() +
                  ": no usable backup, playing on defaults");
    }
}

SaveStore::Outcome SaveStore::LoadFile(const std::filesystem::path& file) {
    const AtomicFile::ReadResult read = AtomicFile::Read(file, kMaxFileSize);
    if (read.status == AtomicFile::ReadResult::Status::Missing) return Outcome::Missing;
    if (read.status == AtomicFile::ReadResult::Status::TooLarge) {
        return Damaged(file, "it is larger than a save file can be (" + read.error + ")");
    }
    if (read.status == AtomicFile::ReadResult::Status::Failed) {
        Log::Error("Save file " + file.string() + " could not be read (" + read.error +
                   "); playing on defaults and leaving it untouched");
        return Lock("cannot read the save (" + Cause(read.error) + ")");
    }

    SaveFile::Header header;
    std::string reason;
    if (!SaveFile::ReadHeader(read.bytes, header, reason)) return Damaged(file, reason);

    if (!KeyFor(header.salt, header.iterations)) {
        Log::Error("Save file " + file.string() + ": the key could not be derived");
        return Lock("no save key");
    }
    // Checked before the payload is opened, to tell a wrong password from damage: the first locks
    // the store, the second goes through Damaged and lets the backup be tried.
    if (!SaveCipher::SameBytes(SaveCipher::KeyCheck(key_), header.keyCheck)) {
        Log::Error("Save file " + file.string() +
                   " does not open with the configured password; playing on defaults and "
                   "leaving it untouched");
        return Lock("wrong save password");
    }

    std::string payload;
    if (!SaveFile::ReadPayload(read.bytes, header, key_, payload)) {
        return Damaged(file, "its contents fail authentication (altered or corrupted)");
    }
    SavePayload::Values values;
    if (!SavePayload::Parse(payload, values, reason)) return Damaged(file, reason);
    // Members change only now that every check has passed. The file's own salt and iteration count
    // are kept for later writes, so a different settings_.iterations matters only for a newly
    // created file.
    values_ = std::move(values);
    fileSalt_ = header.salt;
    fileIterations_ = header.iterations;
    state_ = State::Loaded;
    return Outcome::Loaded;
}

SaveStore::Outcome SaveStore::Damaged(const std::filesystem::path& file,
                                      const std::string& reason) {
    std::string error;
    const std::filesystem::path aside = AtomicFile::KeepAside(file, error);
    if (aside.empty()) {
        // Writing on would replace the damaged file; better to save nothing this session.
        Log::Error("Save file " + file.string() + " is damaged (" + reason +
                   ") and could not be kept aside (" + error + "); not saving this session");
        return Lock("damaged save kept as is");
    }
    Log::Error("Save file " + file.string() + " is damaged (" + reason + "); kept aside as " +
               aside.string());
    return Outcome::Damaged;
}

// A lock lasts as long as the store does, because EnsureLoaded acts only in the Unloaded state.
SaveStore::Outcome SaveStore::Lock(std::string reason) {
    state_ = State::Locked;
    lockReason_ = std::move(reason);
    values_.clear();
    return Outcome::Locked;
}

// Tries the cheapest way first: the current key, the prepared one, then a derivation that blocks
// the caller. After a failure hasKey_ is false, so the next call derives again instead of using
// what key_ holds.
bool SaveStore::KeyFor(std::string_view salt, int iterations) {
    if (hasKey_ && keySalt_ == salt && keyIterations_ == iterations) return true;
    if (TakePrepared(salt, iterations)) return hasKey_;
    hasKey_ = SaveCipher::DeriveKey(settings_.password, salt, iterations, key_);
    keySalt_ = std::string(salt);
    keyIterations_ = iterations;
    return hasKey_;
}

// Writes the whole map, which also carries values whose earlier write failed. A failure leaves two
// texts: the full one for the log and a short cause for NoteFailure.
bool SaveStore::Write() {
    const std::string file = settings_.file.string();
    auto fail = [&](const std::string& why, std::string cause) {
        Log::Error("Save file " + file + " could not be written: " + why);
        NoteFailure(std::move(cause));
        return false;
    };
    if (fileSalt_.empty()) {
        // The first file: its salt stays with it, its rewrites and its backup from now on.
        std::string salt;
        if (prepared_ && prepared_->fresh && !prepared_->salt.empty() &&
            prepared_->iterations == settings_.iterations) {
            // The salt whose key was prepared for this first file.
            salt = prepared_->salt;
        } else if (!SaveCipher::RandomBytes(SaveCipher::kSaltSize, salt)) {
            return fail("no random salt", "no random numbers");
        }
        if (!KeyFor(salt, settings_.iterations)) {
            return fail("the key could not be derived", "no save key");
        }
        // Kept even if the write below fails, so that the next attempt reuses this salt and its
        // key rather than deriving another.
        fileSalt_ = std::move(salt);
        fileIterations_ = settings_.iterations;
    } else if (!KeyFor(fileSalt_, fileIterations_)) {
        return fail("the key could not be derived", "no save key");
    }

    std::string bytes;
    if (!SaveFile::Compose(fileIterations_, fileSalt_, key_, SavePayload::Dump(values_), bytes)) {
        return fail("encryption failed", "encryption failed");
    }
    // A file the next launch would refuse to read is not written at all.
    if (bytes.size() > kMaxFileSize) {
        return fail("it would be " + std::to_string(bytes.size()) + " bytes, above the " +
                        std::to_string(kMaxFileSize) + " a save file may hold",
                    "save too large");
    }
    std::string error;
    // Only a file known to be good may become the backup; after damage the backup is the last
    // good state and is kept until a good file replaces the damaged one.
    if (!AtomicFile::Write(settings_.file, bytes, fileIsGood_ ? BackupPath() : "", error)) {
        return fail(error, Cause(error));
    }
    // After a restore from the backup, the first write therefore leaves that backup alone and the
    // second one passes its path again.
    fileIsGood_ = true;
    return true;
}

}  // namespace engine
