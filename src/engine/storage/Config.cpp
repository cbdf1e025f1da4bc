/*
 * Builds the settings from three layers, a JSON file, then environment variables, then
 * command-line overrides, where a later layer replaces an earlier entry of the same key. LoadText
 * gathers them into one map of typed values that remember their source, and Apply checks the
 * engine's own keys and copies them into the members of a fresh object. That object replaces the
 * current one only when everything has passed, so a failed load changes nothing but the error
 * text. The typed getters then read the kept map, converting on demand and falling back to the
 * caller's default.
 */
#include "engine/storage/Config.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/storage/AssetsFolder.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonValues.h"

// POSIX leaves it to the program to declare this null-terminated array of "NAME=value" strings.
extern char** environ;

namespace engine {
namespace {

constexpr const char* kEnvironmentPrefix = "GRIDFIRE_";
// What a screen has on a side (an 8K one is 7680 wide), and a frame of 256 MB at most.
constexpr int kMaxWindowSide = 8192;

// The spelling here is the one used in the file and on the command line, and EnvironmentName
// derives the variable's name from it, so renaming a key changes all three.
constexpr const char* kDataDir = "dataDir";
constexpr const char* kAssetsDir = "assetsDir";
constexpr const char* kCulture = "culture";
constexpr const char* kSavePassword = "savePassword";
constexpr const char* kSaveIterations = "saveIterations";
constexpr const char* kFontPath = "fontPath";
constexpr const char* kWindowWidth = "windowWidth";
constexpr const char* kWindowHeight = "windowHeight";

// GRIDFIRE_ variables of the build, test and benchmark scripts and of the sim tool's worker
// processes, which are no settings.
constexpr std::string_view kToolVariables[] = {"GRIDFIRE_JOBS", "GRIDFIRE_BENCH_DIR",
                                               "GRIDFIRE_E2E_SHOTS", "GRIDFIRE_WORKER"};
// These keys are looked up in the environment even when the file leaves them out; any other key
// can be set by a variable only if the file holds it.
constexpr const char* kKnownKeys[] = {kDataDir,        kAssetsDir, kCulture,     kSavePassword,
                                      kSaveIterations, kFontPath,  kWindowWidth, kWindowHeight};

// Tries an absolute XDG_DATA_HOME, then HOME, then the home folder in the user database. An empty
// result is no error here: Apply complains only if no setting names a folder either.
std::filesystem::path DefaultDataDir() {
    // XDG asks that a relative XDG_DATA_HOME be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "gridfire";
    }
    std::filesystem::path home;
    if (const char* value = std::getenv("HOME"); value && value[0] != '\0') {
        home = value;
    } else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) {
        home = user->pw_dir;
    }
    if (home.empty()) return {};
    return home / ".local" / "share" / "gridfire";
}

// "a, b and c" of the distinct keys, sorted.
std::string KeyList(std::vector<std::string> keys) {
    // Sorting comes first because unique drops only neighbouring duplicates, and LoadText passes a
    // key twice when it is both in the file and a known one.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::string list;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) list += i + 1 == keys.size() ? " and " : ", ";
        list += keys[i];
    }
    return list;
}

// Numbers and booleans from the file are not turned into text, so a JSON 5 where a text is wanted
// counts as a mismatch.
template <class Entry>
std::optional<std::string> AsString(const Entry& entry) {
    if (const auto* text = std::get_if<std::string>(&entry.value)) return *text;
    return std::nullopt;
}

// Text is parsed only when it came from a variable or an option, which can carry nothing else; a
// quoted "12" in the file is refused, and so is a real number, even 3.0.
template <class Entry>
std::optional<int> AsInt(const Entry& entry) {
    int64_t number = 0;
    if (const auto* value = std::get_if<int64_t>(&entry.value)) {
        number = *value;
    } else if (const auto* text = std::get_if<std::string>(&entry.value); text && entry.fromText) {
        const char* end = text->data() + text->size();
        auto [last, ec] = engine::FromChars(text->data(), end, number);
        // The parse must use up the whole text, so "12px" and an empty value are both refused.
        if (ec != std::errc() || last != end || text->empty()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // The range is checked before narrowing, so 2147483648 is refused instead of wrapping to a
    // negative number.
    if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
    return static_cast<int>(number);
}

// Unlike AsInt this takes both whole and real numbers, so a file may say 2 or 2.0. Text follows
// the same rule as there.
template <class Entry>
std::optional<float> AsFloat(const Entry& entry) {
    double number = 0;
    if (const auto* value = std::get_if<int64_t>(&entry.value)) {
        number = static_cast<double>(*value);
    } else if (const auto* real = std::get_if<double>(&entry.value)) {
        number = *real;
    } else if (const auto* text = std::get_if<std::string>(&entry.value); text && entry.fromText) {
        const char* end = text->data() + text->size();
        auto [last, ec] = engine::FromChars(text->data(), end, number);
        if (ec != std::errc() || last != end || text->empty()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    const auto single = static_cast<float>(number);
    // Checked after the narrowing, because a finite double such as 1e39 becomes infinite as a
    // float.
    if (!std::isfinite(single)) return std::nullopt;
    return single;
}

// The words are matched exactly, so "TRUE" or "yes" is refused. 1 and 0 count only as text from a
// variable or an option, not as JSON numbers.
template <class Entry>
std::optional<bool> AsBool(const Entry& entry) {
    if (const auto* value = std::get_if<bool>(&entry.value)) return *value;
    if (const auto* text = std::get_if<std::string>(&entry.value); text && entry.fromText) {
        if (*text == "true" || *text == "1") return true;
        if (*text == "false" || *text == "0") return false;
    }
    return std::nullopt;
}

template <class Entry>
std::string Problem(const Entry& entry, std::string_view key, std::string_view problem) {
    return "Settings error in " + entry.source + ": " + Quoted(key) + " " + std::string(problem);
}

}  // namespace

// These values stand wherever no layer has an entry for the key, since Apply overwrites a member
// only when it finds one.
Config::Config()
    : dataDir_(DefaultDataDir()),
      assetsDir_(AssetsFolder::Default()),
      culture_("en"),
      saveIterations_(200'000),
      fontPath_("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
      windowWidth_(540),
      windowHeight_(960) {}

// The assets folder has to be known before the settings file can be read, so only the two layers
// that outrank the file are consulted, the override first. An assetsDir inside the file therefore
// cannot change which file is loaded.
std::filesystem::path Config::DefaultSettingsFile(const Overrides& overrides) {
    std::filesystem::path assets = AssetsFolder::Default();
    if (auto found = overrides.find(kAssetsDir); found != overrides.end()) {
        assets = found->second;
    } else if (const char* value = std::getenv(EnvironmentName(kAssetsDir).c_str())) {
        assets = value;
    }
    return assets / "config" / "settings.json";
}

// Puts an underscore before each capital and raises the letters: "dataDir" becomes
// "GRIDFIRE_DATA_DIR". A capital at the very start gets none, as the prefix already ends in one.
std::string Config::EnvironmentName(std::string_view key) {
    std::string name = kEnvironmentPrefix;
    for (size_t i = 0; i < key.size(); ++i) {
        // The character functions are undefined for negative values, which a plain char can hold
        // for bytes outside ASCII.
        const auto c = static_cast<unsigned char>(key[i]);
        if (std::isupper(c) && i > 0) name.push_back('_');
        name.push_back(static_cast<char>(std::toupper(c)));
    }
    return name;
}

// A file that is missing, unreadable or larger than kMaxFileSize fails the load before any layer
// is looked at, and the settings held so far stay in force.
bool Config::Load(const std::filesystem::path& file, const Overrides& overrides) {
    const AtomicFile::ReadResult read = AtomicFile::Read(file, kMaxFileSize);
    if (read.status != AtomicFile::ReadResult::Status::Ok) {
        error_ = "Settings error: cannot read " + file.string() +
                 (read.status == AtomicFile::ReadResult::Status::Missing ? ": no such file"
                                                                         : " (" + read.error + ")");
        return false;
    }
    return LoadText(read.bytes, file.string(), overrides);
}

bool Config::LoadText(std::string_view text, const std::string& fileSource,
                      const Overrides& overrides) {
    Entries entries;
    bool tooDeep = false;
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next. The depth flag is filled in during the parse, so it can be read only
    // afterwards.
    const nlohmann::json parsed = nlohmann::json::parse(text, JsonDepthLimit(tooDeep), false);
    if (parsed.is_discarded()) {
        error_ = "Settings error in " + fileSource + ": not valid JSON";
        return false;
    }
    if (tooDeep) {
        error_ = "Settings error in " + fileSource + ": " + JsonTooDeep();
        return false;
    }
    if (!parsed.is_object()) {
        error_ = "Settings error in " + fileSource + ": the top level must be a JSON object";
        return false;
    }
    // A null, an array or an object matches no branch below; its entry keeps the default value,
    // but the key still counts as present.
    for (const auto& [key, value] : parsed.items()) {
        Entry entry;
        entry.source = fileSource;
        if (value.is_string()) {
            entry.value = value.get<std::string>();
        } else if (value.is_boolean()) {
            // The unsigned test must precede the integer one, because the library's
            // is_number_integer is also true for unsigned numbers.
            entry.value = value.get<bool>();
        } else if (value.is_number_unsigned()) {
            const auto number = value.get<uint64_t>();
            if (number <= static_cast<uint64_t>(INT64_MAX)) {
                entry.value = static_cast<int64_t>(number);
            } else {
                // From 9223372036854775808 upwards a number no longer fits int64_t and is kept as
                // a double, which AsInt refuses and AsFloat accepts.
                entry.value = value.get<double>();
            }
        } else if (value.is_number_integer()) {
            entry.value = value.get<int64_t>();
        } else if (value.is_number_float()) {
            entry.value = value.get<double>();
        }
        entries[key] = std::move(entry);
    }

    // Variables of the game's settings: the keys the file holds and the known ones. Any other
    // GRIDFIRE_ variable is left alone with a warning, so that it never reaches the settings
    // (nor the run records made of them); the project's own tools' variables pass quietly.
    std::map<std::string, std::string, std::less<>> variables;
    for (char** item = environ; item && *item; ++item) {
        const std::string_view variable = *item;
        if (!variable.starts_with(kEnvironmentPrefix)) continue;
        // Only the first equals sign separates name from value, so a value may contain more of
        // them.
        const size_t equals = variable.find('=');
        if (equals == std::string_view::npos) continue;
        variables.emplace(std::string(variable.substr(0, equals)),
                          std::string(variable.substr(equals + 1)));
    }
    // Moves a matching variable over the file's entry and takes it out of the map. What remains
    // after all keys have been tried is exactly what the warning loop has to look at.
    auto fromVariable = [&](const std::string& key, const std::string& name) {
        auto found = variables.find(name);
        if (found == variables.end()) return;
        Entry entry;
        entry.value = found->second;
        entry.fromText = true;
        entry.source = "environment variable " + name;
        entries[key] = std::move(entry);
        variables.erase(found);
    };
    // The names are copied first because fromVariable writes to entries, which must not happen
    // while iterating over it. A key listed twice does no harm: its variable is already gone at
    // the second try.
    std::vector<std::string> keys;
    for (const auto& [key, entry] : entries) keys.push_back(key);
    for (const char* key : kKnownKeys) keys.emplace_back(key);
    for (const auto& key : keys) fromVariable(key, EnvironmentName(key));
    for (const auto& [name, value] : variables) {
        if (std::find(std::begin(kToolVariables), std::end(kToolVariables), name) !=
            std::end(kToolVariables))
            continue;
        Log::Error("Ignoring environment variable " + name + ": it names no setting of " +
                   fileSource + " (the settings are " + KeyList(keys) + ")");
    }

    // Runs last so that an option beats both the file and a variable. Keys are not compared with
    // the known ones, so an option can add a setting that the file lacks.
    for (const auto& [key, value] : overrides) {
        if (key == kSavePassword) {
            // Anyone on the machine can read another process's command line.
            error_ = "Settings error in command-line option " + key +
                     ": the save password is never taken from the command line; set it in " +
                     fileSource + " or in " + EnvironmentName(kSavePassword);
            return false;
        }
        Entry entry;
        entry.value = value;
        entry.fromText = true;
        entry.source = "command-line option " + key;
        entries[key] = std::move(entry);
    }

    // Applying to a newly built object keeps *this whole if a later key fails, and makes a reload
    // start from the defaults instead of the previous load's values.
    Config loaded;
    std::string error;
    if (!loaded.Apply(entries, fileSource, error)) {
        error_ = std::move(error);
        return false;
    }
    *this = std::move(loaded);
    error_.clear();
    return true;
}

// Both helpers treat an absent key as success and leave the member as it was. The first failure
// sets the error and ends the chain of conditions, so one load reports one problem.
bool Config::Apply(const Entries& entries, const std::string& file, std::string& error) {
    auto text = [&](const char* key, std::string& out) {
        auto found = entries.find(key);
        if (found == entries.end()) return true;
        auto value = AsString(found->second);
        if (!value) {
            error = Problem(found->second, key, "must be a text");
            return false;
        }
        out = std::move(*value);
        return true;
    };
    auto whole = [&](const char* key, int& out, int low, int high) {
        auto found = entries.find(key);
        if (found == entries.end()) return true;
        auto value = AsInt(found->second);
        if (!value) {
            error = Problem(found->second, key, "must be a whole number");
            return false;
        }
        // Both bounds are allowed: a window width of 1 or 8192 passes, 0 or 8193 does not.
        if (*value < low || *value > high) {
            error =
                Problem(found->second, key,
                        "must be between " + std::to_string(low) + " and " + std::to_string(high));
            return false;
        }
        out = *value;
        return true;
    };

    // The folders are read into local texts so that an empty value can be told apart and leave the
    // default path in place.
    std::string dataDir;
    std::string assetsDir;
    if (!text(kDataDir, dataDir) || !text(kAssetsDir, assetsDir) || !text(kCulture, culture_) ||
        !text(kSavePassword, savePassword_) || !text(kFontPath, fontPath_) ||
        !whole(kSaveIterations, saveIterations_, 1, SaveSettings::kMaxIterations) ||
        !whole(kWindowWidth, windowWidth_, 1, kMaxWindowSide) ||
        !whole(kWindowHeight, windowHeight_, 1, kMaxWindowSide)) {
        return false;
    }
    // An empty data folder in the shipped file means the user's own data folder.
    if (!dataDir.empty()) dataDir_ = dataDir;
    if (dataDir_.empty()) {
        error = "Settings error in " + file +
                ": no data folder (neither $XDG_DATA_HOME nor $HOME is set); set " +
                Quoted(kDataDir) + " or " + EnvironmentName(kDataDir);
        return false;
    }
    if (!assetsDir.empty()) assetsDir_ = assetsDir;
    if (culture_.empty()) {
        // The lookup cannot miss: the culture starts as "en", so it is empty only if an entry made
        // it so.
        error = Problem(entries.find(kCulture)->second, kCulture, "must not be empty");
        return false;
    }
    // The password has no usable default, so an absent key fails the load, with a different
    // message from a malformed one. That message states the rule and the source but does not
    // repeat the value.
    if (auto found = entries.find(kSavePassword); found == entries.end()) {
        error = "Settings error in " + file + ": " + Quoted(kSavePassword) +
                " is not set (there or in " + EnvironmentName(kSavePassword) + ")";
        return false;
    } else if (!SaveSettings::IsValidPassword(savePassword_)) {
        error = Problem(found->second, kSavePassword,
                        "must be exactly " + std::to_string(SaveSettings::kPasswordLength) +
                            " printable ASCII characters");
        return false;
    }
    // Kept only after every check has passed, and with all keys, including those Apply does not
    // know, because the getters read from here.
    entries_ = entries;
    return true;
}

// Use this after a successful load; before one, the password has not been checked.
SaveSettings Config::MakeSaveSettings() const {
    SaveSettings settings;
    settings.file = dataDir_ / SaveSettings::kFileName;
    settings.password = savePassword_;
    settings.iterations = saveIterations_;
    return settings;
}

// The pointer leads into the map, so it must not be held across another load. Null means that no
// layer set the key.
const Config::Entry* Config::Find(std::string_view key) const {
    auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

void Config::LogMismatch(std::string_view key, const Entry& entry, std::string_view kind) {
    Log::Error("Settings error in " + entry.source + ": " + Quoted(key) + " is not " +
               std::string(kind) + "; using the default");
}

bool Config::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

namespace {

// A setting by key: absent gives the default; present but of another kind is logged and gives
// the default too.
template <class T, class EntryT, class Convert, class Mismatch>
T ReadSetting(const EntryT* entry, T defaultValue, Convert convert, Mismatch mismatch) {
    // An absent setting gives the default silently, while a mismatch is logged on each read
    // because nothing remembers that it was reported.
    if (!entry) return defaultValue;
    if (auto value = convert(*entry)) return *value;
    mismatch(*entry);
    return defaultValue;
}

}  // namespace

std::string Config::GetString(std::string_view key, std::string_view defaultValue) const {
    // The default is copied into a std::string so that the deduced result type owns its text and
    // matches what AsString yields.
    return ReadSetting(
        Find(key), std::string(defaultValue), [](const Entry& e) { return AsString(e); },
        [&](const Entry& e) { LogMismatch(key, e, "a text"); });
}

int Config::GetInt(std::string_view key, int defaultValue) const {
    // The conversions are templates and cannot be passed by name for deduction, hence the small
    // lambdas around them.
    return ReadSetting(
        Find(key), defaultValue, [](const Entry& e) { return AsInt(e); },
        [&](const Entry& e) { LogMismatch(key, e, "a whole number"); });
}

float Config::GetFloat(std::string_view key, float defaultValue) const {
    return ReadSetting(
        Find(key), defaultValue, [](const Entry& e) { return AsFloat(e); },
        [&](const Entry& e) { LogMismatch(key, e, "a number"); });
}

bool Config::GetBool(std::string_view key, bool defaultValue) const {
    return ReadSetting(
        Find(key), defaultValue, [](const Entry& e) { return AsBool(e); },
        [&](const Entry& e) { LogMismatch(key, e, "true or false"); });
}

// Writes each entry in the form it is stored in: a JSON true becomes "true", but a variable's "1"
// stays "1". An entry holding none of the four kinds is left out.
std::map<std::string, std::string> Config::Texts() const {
    std::map<std::string, std::string> texts;
    for (const auto& [key, entry] : entries_) {
        if (const auto* text = std::get_if<std::string>(&entry.value)) {
            texts[key] = *text;
        } else if (const auto* whole = std::get_if<int64_t>(&entry.value)) {
            texts[key] = ShortestText(*whole);
        } else if (const auto* real = std::get_if<double>(&entry.value)) {
            texts[key] = ShortestText(*real);
        } else if (const auto* flag = std::get_if<bool>(&entry.value)) {
            texts[key] = *flag ? "true" : "false";
        }
    }
    return texts;
}

}  // namespace engine
