#pragma once
// The save a run starts from, as the game reads it: every key the game saves, decrypted, for
// a run record; and the same values written back into a fresh data folder for its replay. A
// record never holds the password or the key, so a replay works under any password.

#include <string>

#include "app/records/RunRecord.h"
#include "engine/storage/SaveSettings.h"

class SaveSnapshot {
public:
    // The file's state and values into the record (through the process's one store of it, so
    // the game then reads what was recorded).
    static void Take(const engine::SaveSettings& settings, RunRecord& record);
    // Writes the record's save where these settings point. Refused, with the reason, when a
    // save is there already: a replay never writes over one.
    static bool Restore(const RunRecord& record, const engine::SaveSettings& settings,
                        std::string& error);
};
