/*
 * Loads a JSON object into memory, answers typed reads from it and writes the whole object back on
 * Flush. Both constructors go through Take, which leaves values_ an object whatever the text was,
 * and the getters, setters and Text depend on that. Setters and deletions change only memory and
 * raise dirty_; Flush lowers it once the write has succeeded.
 */
#include "engine/storage/Prefs.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonValues.h"

namespace engine {

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
    const AtomicFile::ReadResult read = AtomicFile::Read(file_, kMaxFileSize);
    if (read.status == AtomicFile::ReadResult::Status::Missing) return;
    if (read.status == AtomicFile::ReadResult::Status::Failed) {
        Log::Error("Prefs file " + file_.string() + " could not be read (" + read.error +
                   "); using defaults");
        return;
    }
    std::string why = read.status == AtomicFile::ReadResult::Status::TooLarge
                          ? "larger than a prefs file can be"
                          : "not a JSON object";
    // An oversized file skips Take and keeps the reason chosen above. Take rewrites `why` only
    // when the nesting was cut, so for other bad text "not a JSON object" stands.
    if (read.status == AtomicFile::ReadResult::Status::Ok && Take(read.bytes, why)) return;
    std::string error;
    const std::filesystem::path aside = AtomicFile::KeepAside(file_, error);
    if (aside.empty()) {
        Log::Error("Prefs file " + file_.string() + " is damaged (" + why +
                   ") and could not be kept aside (" + error + "); using defaults");
    } else {
        // After a depth cut values_ may still hold settings, and then the message must not claim
        // that defaults are in use.
        Log::Error("Prefs file " + file_.string() + " is damaged (" + why + "); kept aside as " +
                   aside.string() + (values_.empty() ? "; using defaults" : ""));
    }
}

Prefs::Prefs(std::filesystem::path file, std::string_view text) : file_(std::move(file)) {
    std::string why = "not a JSON object";
    if (!Take(text, why)) {
        Log::Error("Prefs file " + file_.string() + " is damaged (" + why + "); using defaults");
    }
}

bool Prefs::Take(std::string_view text, std::string& why) {
    bool tooDeep = false;
    // The final false turns off exceptions: a syntax error comes back as a discarded value, tested
    // next. The outermost object counts as depth 0, so 16 nested levels are read and the 17th is
    // dropped.
    nlohmann::json parsed = nlohmann::json::parse(text, JsonDepthLimit(tooDeep), false);
    if (parsed.is_discarded() || !parsed.is_object()) return false;
    values_ = std::move(parsed);
    if (tooDeep) {
        // What lies above the cut is kept; the file counts as damaged all the same.
        why = JsonTooDeep() + "; the settings it holds above that are kept";
        return false;
    }
    return true;
}

// The pointer leads into values_, so it is good only until the next change; the getters copy from
// it at once.
const nlohmann::json* Prefs::Find(std::string_view key) const {
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &*found;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    const nlohmann::json* value = Find(key);
    if (!value || !value->is_string()) return std::string(defaultValue);
    return value->get<std::string>();
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    const nlohmann::json* value = Find(key);
    if (!value || !value->is_number_integer()) return defaultValue;
    // The parser stores non-negative integers as unsigned, while SetInt stores signed ones, so
    // both forms occur. Read as signed, 18446744073709551615 would turn into -1 and pass the range
    // check below; read as unsigned, it exceeds 2147483647 and gives the default.
    if (value->is_number_unsigned()) {
        const auto number = value->get<uint64_t>();
        return number <= static_cast<uint64_t>(INT32_MAX) ? static_cast<int>(number) : defaultValue;
    }
    const auto number = value->get<int64_t>();
    return number >= INT32_MIN && number <= INT32_MAX ? static_cast<int>(number) : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    const nlohmann::json* value = Find(key);
    if (!value || !value->is_number()) return defaultValue;
    const auto number = static_cast<float>(value->get<double>());
    // A stored number can be a valid double yet too big for a float, such as 1e300; it gives the
    // default rather than infinity.
    return std::isfinite(number) ? number : defaultValue;
}

// True for a value of any type, even null, so a key can exist while a typed getter still returns
// its default.
bool Prefs::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    // One bad string in values_ would make dump throw for the whole object, so the key is checked
    // as well as the value.
    if (!IsJsonText(key) || !IsJsonText(value)) {
        Log::Error("Prefs: a key or text that is not valid UTF-8 was not stored");
        return;
    }
    values_[std::string(key)] = std::string(value);
    dirty_ = true;
}

void Prefs::SetInt(std::string_view key, int value) {
    if (!IsJsonText(key)) {
        Log::Error("Prefs: a key that is not valid UTF-8 was not stored");
        return;
    }
    values_[std::string(key)] = value;
    dirty_ = true;
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (!IsJsonText(key) || !std::isfinite(value)) {
        // JSON has no infinity or NaN: it would be written as null and lost.
        Log::Error(
            "Prefs: a float that is not finite, or a key that is not valid UTF-8, was not "
            "stored");
        return;
    }
    values_[std::string(key)] = ShortestDouble(value);
    dirty_ = true;
}

void Prefs::DeleteKey(std::string_view key) {
    auto found = values_.find(key);
    // Deleting an absent key leaves dirty_ alone, so the next Flush has no needless write.
    if (found == values_.end()) return;
    values_.erase(found);
    dirty_ = true;
}

void Prefs::DeleteAll() {
    if (values_.empty()) return;
    // An empty object, not a default-constructed json, which would be null and be written as
    // "null" rather than "{}".
    values_ = nlohmann::json::object();
    dirty_ = true;
}

std::string Prefs::Text() const {
    return values_.dump(2) + "\n";
}

bool Prefs::Flush() {
    if (!dirty_) return true;
    std::string error;
    // The empty argument aside, the write gets the full text, not just the changed keys. A failure
    // returns before dirty_ is cleared, so a later Flush tries again.
    if (!AtomicFile::Write(file_, Text(), {}, error)) {
        Log::Error("Prefs file " + file_.string() + " could not be written: " + error);
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace engine
