/*
 * Copies a save's values between the store and a run record. Take asks the store for the keys in
 * two fixed lists, whole numbers and texts, and files the outcome as None, Unreadable or Values;
 * Restore plays those three states back into a folder that holds no save. Both use the same lists,
 * so a key that is not listed is neither recorded nor accepted back.
 */
#include "app/records/SaveSnapshot.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/storage/SaveStore.h"
#include "game/Data.h"

namespace {

// Every key the game saves, by kind.
std::array<const std::string*, 14> IntegerKeys() {
    return {&Data::level_save_key,          &Data::highscore_save_key,
            &Data::score_save_key,          &Data::level_played_save_key,
            &Data::level_retry_save_key,    &Data::level_lose_save_key,
            &Data::level_continue_save_key, &Data::coins_save_key,
            &Data::gems_save_key,           &Data::hearts_save_key,
            &Data::damage_percent_save_key, &Data::rate_percent_save_key,
            &Data::income_percent_save_key, &Data::upgradeLesson_save_key};
}

// The list a key stands in decides its type: Take loads these as text, and Restore accepts them as
// text alone.
std::array<const std::string*, 3> TextKeys() {
    return {&Data::coinsFreeGift_save_key, &Data::gemsFreeGift_save_key,
            &Data::heartsFreeGift_save_key};
}

// Kept beside the save file, it makes the save "exist" without a value in it, as a damaged or
// locked file did for the recorded run.
constexpr const char* kUnreadableMark = ".damaged-replay";

}  // namespace

void SaveSnapshot::Take(const engine::SaveSettings& settings, RunRecord& record) {
    engine::SaveStore& store = engine::SaveStore::For(settings);
    record.save.clear();
    if (!store.Exists()) {
        record.saveState = RunRecord::SaveState::None;
        return;
    }
    // A key the store lacks is left out instead of being recorded as 0, so the replay finds it
    // absent too.
    for (const std::string* key : IntegerKeys()) {
        if (store.HasKey(*key)) record.save.push_back({*key, store.LoadInt(*key, 0)});
    }
    for (const std::string* key : TextKeys()) {
        if (store.HasKey(*key)) record.save.push_back({*key, store.LoadText(*key, "")});
    }
    // A save that exists but gives up none of the listed keys counts as Unreadable, which keeps it
    // apart from None, where there was no save at all.
    record.saveState =
        record.save.empty() ? RunRecord::SaveState::Unreadable : RunRecord::SaveState::Values;
}

bool SaveSnapshot::Restore(const RunRecord& record, const engine::SaveSettings& settings,
                           std::string& error) {
    engine::SaveStore& store = engine::SaveStore::For(settings);
    if (store.Exists()) {
        error = "a replay starts from the save in its record, and " +
                settings.file.parent_path().string() +
                " holds a save already: give an empty data folder, or none for a scratch one";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(settings.file.parent_path(), ec);
    switch (record.saveState) {
        case RunRecord::SaveState::None:
            return true;
        case RunRecord::SaveState::Unreadable: {
            std::filesystem::path mark = settings.file;
            mark += kUnreadableMark;
            // The temporary stream closes at the end of this statement, so the empty file is on
            // disk before exists() looks for it.
            std::ofstream(mark, std::ios::binary).flush();
            if (!std::filesystem::exists(mark)) {
                error = "cannot write " + mark.string();
                return false;
            }
            return true;
        }
        case RunRecord::SaveState::Values:
            break;
    }
    for (const RunRecord::SaveValue& entry : record.save) {
        // Only what the game saves, of the kind it saves it as.
        auto known = [&entry](const auto& keys) {
            return std::any_of(keys.begin(), keys.end(),
                               [&entry](const std::string* key) { return *key == entry.key; });
        };
        // The type held in the entry picks the list, so a text under the coins key is refused
        // although the key itself is known. The check runs entry by entry, just before each write,
        // so the entries ahead of a refused one have been saved by then.
        if (!(std::holds_alternative<int32_t>(entry.value) ? known(IntegerKeys())
                                                           : known(TextKeys()))) {
            error = "the record's save holds \"" + entry.key +
                    "\", which is no value the game saves as such";
            return false;
        }
        const bool saved = std::holds_alternative<int32_t>(entry.value)
                               ? store.SaveInt(entry.key, std::get<int32_t>(entry.value))
                               : store.SaveText(entry.key, std::get<std::string>(entry.value));
        if (!saved) {
            error = "cannot write the recorded save into " + settings.file.string();
            return false;
        }
    }
    return true;
}
