#pragma once
// The game's settings: the shipped settings file, then GRIDFIRE_<KEY> environment variables, then
// command-line overrides, each layer winning over the one before. A bad value is a start-up error.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/storage/SaveSettings.h"

namespace engine {

class Config {
public:
    using Overrides = std::map<std::string, std::string>;

    // Far above what a settings file needs; a larger one is refused.
    static constexpr size_t kMaxFileSize = 1024 * 1024;

    // Built-in defaults only (no save password): call Load before the game starts.
    Config();

    // <assets>/config/settings.json, where <assets> is the "assetsDir" override, else
    // GRIDFIRE_ASSETS_DIR, else AssetsFolder::Default() (installed beside the executable, or
    // the source tree's).
    static std::filesystem::path DefaultSettingsFile(const Overrides& overrides = {});
    // "dataDir" -> "GRIDFIRE_DATA_DIR"
    static std::string EnvironmentName(std::string_view key);

    // Reads `file`, then the environment, then `overrides` (keys as in the file). On failure
    // returns false, keeps the previous settings and leaves one message naming the file or source
    // and the key in Error(); it never quotes the save password.
    bool Load(const std::filesystem::path& file, const Overrides& overrides = {});
    // As Load, with `text` standing for the file's contents and `source` naming it in messages.
    bool LoadText(std::string_view text, const std::string& source,
                  const Overrides& overrides = {});
    const std::string& Error() const { return error_; }

    // Any setting by key. A value that is not of the asked type logs an error and gives the
    // default.
    bool Has(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    // Every setting as the text a command-line override would give (numbers in their shortest
    // form, true or false), by key; values of no kind a getter reads are left out.
    std::map<std::string, std::string> Texts() const;

    // The settings the engine knows, checked by Load.
    const std::filesystem::path& DataDir() const { return dataDir_; }
    const std::filesystem::path& AssetsDir() const { return assetsDir_; }
    const std::string& Culture() const { return culture_; }
    const std::string& SavePassword() const { return savePassword_; }
    int SaveIterations() const { return saveIterations_; }
    const std::string& FontPath() const { return fontPath_; }
    int WindowWidth() const { return windowWidth_; }
    int WindowHeight() const { return windowHeight_; }

    // save.gfs in the data folder, locked with the configured password.
    SaveSettings MakeSaveSettings() const;

private:
    struct Other {};  // a JSON value of a kind no getter reads (null, array, object)
    struct Entry {
        std::variant<Other, std::string, int64_t, double, bool> value;
        bool fromText = false;  // environment and command line: parsed on reading
        std::string source;     // for messages: the file, variable or option
    };
    using Entries = std::map<std::string, Entry, std::less<>>;

    bool Apply(const Entries& entries, const std::string& file, std::string& error);
    const Entry* Find(std::string_view key) const;
    static void LogMismatch(std::string_view key, const Entry& entry, std::string_view kind);

    Entries entries_;
    std::string error_;
    std::filesystem::path dataDir_;
    std::filesystem::path assetsDir_;
    std::string culture_;
    std::string savePassword_;
    int saveIterations_;
    std::string fontPath_;
    int windowWidth_;
    int windowHeight_;
};

}  // namespace engine
