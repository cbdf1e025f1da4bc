#pragma once
// The device's small plain settings (sound on, last seen screen...): a JSON text file of keys and
// values, kept in memory and written atomically on Flush. Not for progress: that is SaveStore's.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Prefs {
public:
    static constexpr const char* kFileName = "prefs.json";

    // Far above what a device's settings need; a larger file is damage.
    static constexpr size_t kMaxFileSize = 256 * 1024;

    // Reads the file now (a missing one is empty; a damaged one is logged and kept aside). Never
    // creates it.
    explicit Prefs(std::filesystem::path file);
    // As if `file` held `text` (a damaged text is logged; nothing on disk is touched).
    Prefs(std::filesystem::path file, std::string_view text);

    // A value stored under another type reads as the default (an int reads as a float).
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    bool HasKey(std::string_view key) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the changes since the last flush; false (with an error logged) if that failed, in
    // which case they stay pending for the next flush.
    bool Flush();
    // The file's text as Flush writes it.
    std::string Text() const;
    bool HasPendingChanges() const { return dirty_; }

    const std::filesystem::path& File() const { return file_; }

private:
    const nlohmann::json* Find(std::string_view key) const;
    // Takes what the text holds; false, with why in `why`, when it is not wholly a prefs file
    // (what could be read is taken all the same).
    bool Take(std::string_view text, std::string& why);

    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
    bool dirty_ = false;
};

}  // namespace engine
