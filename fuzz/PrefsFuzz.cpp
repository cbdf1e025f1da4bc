// prefs.json as the device's settings are read, every key through every getter.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzTarget.h"
#include "engine/storage/Prefs.h"

void FuzzPrefs(std::string_view input) {
    const engine::Prefs prefs("fuzz-prefs.json", input);
    // These keys are read whatever the input holds, so absent keys can be tried too.
    std::vector<std::string> keys = {"sound", "music", "volume", "LastOpenTime"};
    // With exceptions off, malformed JSON gives a discarded value, for which is_object() is false,
    // so only the fixed keys are read.
    const nlohmann::json parsed = nlohmann::json::parse(input, nullptr, false);
    if (parsed.is_object()) {
        for (const auto& [key, value] : parsed.items()) keys.push_back(key);
    }
    for (const std::string& key : keys) {
        (void)prefs.GetString(key, "");
        (void)prefs.GetInt(key, 0);
        (void)prefs.GetFloat(key, 0);
    }
}
